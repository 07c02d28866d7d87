#pragma once

#include <QString>

// The longest service text the interface lays out: a label, a row painter or
// a layout handed a megabyte of title would shape all of it on every paint.
inline constexpr qsizetype displayTextLength = 500;
// A message of a conversation is its row's whole content: it is cut only far
// past what anyone writes in one, so a long question or answer reads whole.
inline constexpr qsizetype messageTextLength = 4000;

// The text as the interface shows it: unchanged up to `length` characters,
// else cut on a grapheme boundary and ended with "…", at most `length`
// characters in all.
QString displayText(const QString &text, qsizetype length = displayTextLength);
