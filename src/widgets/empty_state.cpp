/*
 * Builds a whole empty-state page in its constructor: one centred column holding a self-painted
 * icon tile, the title and the message. Nothing changes after that unless a caller goes through
 * the label accessors. The labels and the tile are children of the widget, so they are deleted
 * with it.
 */
#include "widgets/empty_state.h"

#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/view_helpers.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The pale rounded tile that holds the empty state's icon.
class IconTile final : public QWidget
{
public:
    IconTile(const QString &iconName, QWidget *parent)
        : QWidget(parent)
        , icon_(Icons::icon(iconName, QColor(0x94, 0xA3, 0xB8)))
    {
        setFixedSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xF1, 0xF5, 0xF9));
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
        // Centres the 28 pixel icon in the 64 pixel tile: (64 - 28) / 2 = 18.
        icon_.paint(&painter, QRect(18, 18, 28, 28));
    }

private:
    QIcon icon_;
};

} // namespace

EmptyState::EmptyState(const QString &iconName, const QString &title, const QString &message, QWidget *parent)
    : QWidget(parent)
    , title_(new QLabel(title, this))
    , message_(new QLabel(message, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 48, 0, 48);
    // With no general spacing, the gaps are just the two added below: 16 under the tile, 4 between
    // the labels.
    layout->setSpacing(0);
    layout->addWidget(new IconTile(iconName, this), 0, Qt::AlignHCenter);
    layout->addSpacing(16);

    // QLabel guesses the format by default, so a text holding tags would be rendered as markup.
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(Fonts::inter(14, QFont::ExtraBold));
    title_->setAlignment(Qt::AlignHCenter);
    title_->setWordWrap(true);
    setTextColor(title_, QColor(0x1E, 0x29, 0x3B));
    layout->addWidget(title_);
    layout->addSpacing(4);

    message_->setTextFormat(Qt::PlainText);
    message_->setFont(Fonts::inter(12.5));
    message_->setAlignment(Qt::AlignHCenter);
    message_->setWordWrap(true);
    setTextColor(message_, QColor(0x64, 0x74, 0x8B));
    layout->addWidget(message_);
}
