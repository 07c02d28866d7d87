#pragma once

// What the targets share: a failure the fuzzer reports, and the bytes a
// reading may allocate at most.

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Stops the run with the broken rule's text; the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                          \
    do {                                                                                               \
        if (!(condition)) {                                                                            \
            std::fprintf(stderr, "%s:%d: rule broken: %s\n", __FILE__, __LINE__, #condition);          \
            std::abort();                                                                              \
        }                                                                                              \
    } while (false)

inline QByteArrayView bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Counts the heap bytes live during a scope through the sanitizer's hooks,
// and its peak above the bytes live when it began.
class AllocationPeak
{
public:
    AllocationPeak();
    ~AllocationPeak();
    std::size_t peak() const;
};

// What reading `size` bytes may take at its peak: a fixed start-up cost for
// caches and first blocks, then a bounded multiple of the input.
inline std::size_t allowedPeak(std::size_t size)
{
    return 2 * 1024 * 1024 + 64 * size;
}
