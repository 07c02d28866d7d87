#include "widgets/service_text.h"

#include <QTextDocument>

namespace ServiceText {

QString plainTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace ServiceText
