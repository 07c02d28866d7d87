#pragma once

#include <QString>

// Texts of the service placed in our own widgets: they are shown as the
// characters they are, never as markup, and never turn the text around them.
namespace ServiceText {

// A tooltip of the text as plain text: a tooltip is drawn as rich text
// whenever it looks like markup, so such a text is escaped.
QString plainTip(const QString &text);

// The text kept apart from the sentence of ours it is set in, so that a
// right-to-left run or a direction override in it turns only itself around.
// Text with nothing right-to-left in it comes back as it is.
QString isolated(const QString &text);

} // namespace ServiceText
