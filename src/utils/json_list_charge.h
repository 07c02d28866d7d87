#pragma once

// Pays for the records a list is read into out of the text they are read
// from, for as long as the list is being read: an empty object is three bytes
// of a reply but a whole record once read, so millions of them would take
// gigabytes. Lists read inside the items of another list pay out of that
// outer list's text, so nesting gains nothing.

#include "utils/json_tree.h"

#include <cstddef>

namespace Json {

class ListCharge
{
public:
    ListCharge(const Array &items, std::size_t recordSize);
    ~ListCharge();
    ListCharge(const ListCharge &) = delete;
    ListCharge &operator=(const ListCharge &) = delete;

    // Whether the list's text pays for its records; a list that it does not
    // fails its reply.
    bool paid() const { return paid_; }

    struct Account
    {
        const Array *items = nullptr;
        std::size_t counted = 0;
        std::size_t text = 0;
        std::size_t spent = 0;
    };

private:
    Account account_;
    Account *outer_;
    bool paid_ = true;
};

} // namespace Json
