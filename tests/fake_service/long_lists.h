#pragma once

#include <boost/json/value.hpp>

#include <string_view>
#include <vector>

// The fields that set a repeated record apart from the one it copies.
struct CopyMarks
{
    // Numbered anew in each copy: a number by steps of 100000, a text by a
    // "-place" suffix.
    std::vector<std::string_view> ids;
    // Texts that end with the copy's place in its list, " #place".
    std::vector<std::string_view> labels;
    // Lists under these keys stay the few they are.
    std::vector<std::string_view> kept;
};

// Repeats each outermost list of records in value to length records, each
// copy marked as marks say; the lists inside a record stay as they are.
void lengthenLists(boost::json::value &value, int length, const CopyMarks &marks);
