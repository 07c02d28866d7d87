#pragma once

#include <QString>

// The longest service text the interface lays out: a label, a row painter or
// a layout handed a megabyte of title would shape all of it on every paint.
inline constexpr qsizetype displayTextLength = 500;

// The text as the interface shows it: unchanged up to displayTextLength
// characters, else cut on a grapheme boundary and ended with "…", at most
// displayTextLength characters in all.
QString displayText(const QString &text);
