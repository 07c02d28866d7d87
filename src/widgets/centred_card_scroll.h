#pragma once

#include <QMargins>
#include <QString>

class QScrollArea;
class QWidget;

// A form page's body: the card in a transparent, frameless scroll area,
// filling the row up to its own maximum width and centred past it, with the
// margins around it and the space below taken up under it. Scrolls only up
// and down.
QScrollArea *centredCardScroll(QWidget *card, const QMargins &margins, const QString &objectName);
