// Boost.JSON built from its sources with the fuzzer's instrumentation, in
// place of the packaged library.
#include <boost/json/src.hpp>
