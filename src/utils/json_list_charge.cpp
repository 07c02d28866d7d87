#include "utils/json_list_charge.h"

namespace Json {

namespace {

// The account of the outermost list being read on this thread.
thread_local ListCharge::Account *openAccount = nullptr;

// At least how many bytes of JSON text `value` was read from: without
// blanks or escapes, every number a single digit.
std::size_t textSize(const Value &value)
{
    switch (value.kind()) {
    case boost::json::kind::string:
        return value.get_string().size() + 2;
    case boost::json::kind::bool_:
        return value.get_bool() ? 4 : 5;
    case boost::json::kind::null:
        return 4;
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_:
        return 1;
    // The brackets, and a comma or the closing bracket after each item.
    case boost::json::kind::array: {
        std::size_t size = value.get_array().empty() ? 2 : 1;
        for (const Value &item : value.get_array())
            size += textSize(item) + 1;
        return size;
    }
    case boost::json::kind::object: {
        std::size_t size = value.get_object().empty() ? 2 : 1;
        for (const boost::json::key_value_pair &item : value.get_object())
            size += item.key().size() + 3 + textSize(item.value()) + 1;
        return size;
    }
    }
    return 0;
}

} // namespace

ListCharge::ListCharge(const Array &items, std::size_t recordSize)
    : outer_(openAccount)
{
    // Records may take this many times the text they were read from, beyond
    // a start that lets short lists of bare objects read.
    constexpr std::size_t bytesPerTextByte = 16;
    constexpr std::size_t start = 64 * 1024;
    Account *account = outer_;
    if (!account) {
        account_.items = &items;
        account = &account_;
        openAccount = account;
    }
    account->spent += items.size() * recordSize;
    // The outer list's text is counted only as far as the records need.
    while (account->spent > start + bytesPerTextByte * account->text && account->counted < account->items->size()) {
        const Value &item = (*account->items)[account->counted++];
        account->text += textSize(item) + 1;
    }
    paid_ = account->spent <= start + bytesPerTextByte * account->text;
}

ListCharge::~ListCharge()
{
    if (!outer_)
        openAccount = nullptr;
}

} // namespace Json
