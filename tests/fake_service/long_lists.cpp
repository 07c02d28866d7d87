/*
 * Makes short sample lists long by repeating their records. The walk goes down through objects and
 * lists until it meets a list whose first item is an object, fills that list up to the length and
 * goes no deeper. markCopy then changes the chosen fields of each added record.
 */
#include "long_lists.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

bool among(const std::vector<std::string_view> &keys, std::string_view key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void markCopy(boost::json::object &record, int place, const CopyMarks &marks)
{
    for (auto &[key, field] : record) {
        // At place 3 an id of 7 becomes 300007, an id "a" becomes "a-3" and a label "Unit" becomes
        // "Unit #4". A key named in both lists is treated as an id only.
        if (among(marks.ids, key)) {
            if (field.is_int64())
                field = field.as_int64() + std::int64_t(place) * 100000;
            else if (field.is_uint64())
                field = field.as_uint64() + std::uint64_t(place) * 100000;
            else if (boost::json::string *text = field.if_string())
                text->append("-" + std::to_string(place));
        } else if (among(marks.labels, key)) {
            if (boost::json::string *text = field.if_string())
                text->append(" #" + std::to_string(place + 1));
        }
    }
}

} // namespace

void lengthenLists(boost::json::value &value, int length, const CopyMarks &marks)
{
    if (boost::json::array *array = value.if_array()) {
        // An empty list stays empty, which also keeps the modulo below from dividing by zero.
        if (array->empty() || !array->front().is_object()) {
            for (boost::json::value &item : *array)
                lengthenLists(item, length, marks);
            return;
        }
        const boost::json::array originals = *array;
        array->reserve(std::size_t(std::max(length, 0)));
        // With 3 originals and length 8, places 3 to 7 copy records 0, 1, 2, 0, 1. A list already
        // long enough is left as it is.
        for (int place = int(originals.size()); place < length; ++place) {
            boost::json::value copy = originals[std::size_t(place) % originals.size()];
            if (boost::json::object *record = copy.if_object())
                markCopy(*record, place, marks);
            array->push_back(std::move(copy));
        }
    } else if (boost::json::object *object = value.if_object()) {
        for (auto &[key, field] : *object) {
            if (!among(marks.kept, key))
                lengthenLists(field, length, marks);
        }
    }
}
