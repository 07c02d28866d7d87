#pragma once

#include <QString>

// Texts of the service placed in our own widgets: they are shown as the
// characters they are, never as markup.
namespace ServiceText {

// A tooltip of the text as plain text: a tooltip is drawn as rich text
// whenever it looks like markup, so such a text is escaped.
QString plainTip(const QString &text);

} // namespace ServiceText
