#include "screens/public/roadmap_branch_grid.h"

#include "screens/public/info_pages.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/display_text.h"
#include "widgets/limited_text.h"
#include "widgets/painted_button.h"
#include "widgets/panel.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

namespace {

const QColor tileBorder(0xE2E8F0);
constexpr int gap = 10;

// What a branch's tile reads as, made or not.
QString nameOf(const RoadmapBranch &branch)
{
    return displayText(branch.name);
}

// A branch of the node: a white rounded tile 1.25 times as wide as it is
// high, a folder at the top and the name over the course count at the bottom.
class BranchTile final : public PaintedButton
{
public:
    explicit BranchTile(QWidget *parent)
        : PaintedButton(parent)
    {
        setObjectName(QStringLiteral("branchTile"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);

        // The content lies on a child of its own: a layout on the tile would
        // decide its height in place of the tile's proportion.
        content_ = new QWidget(this);
        auto *column = new QVBoxLayout(content_);
        column->setContentsMargins(14, 14, 14, 14);
        column->setSpacing(4);
        auto *folder = new QLabel;
        folder->setFixedSize(40, 40);
        folder->setAlignment(Qt::AlignCenter);
        folder->setPixmap(Icons::pixmap(QStringLiteral("folder_rounded"), brandBlue, 24, devicePixelRatioF()));
        folder->setStyleSheet(QStringLiteral("background: #EFF6FF; border-radius: 10px;"));
        column->addWidget(folder, 0, Qt::AlignLeft);
        column->addStretch(1);
        name_ = new LimitedText(QString(), Fonts::inter(14, QFont::Bold), ink, 2);
        name_->setObjectName(QStringLiteral("branchName"));
        column->addWidget(name_);
        count_ = label(QString(), Fonts::inter(12, QFont::DemiBold), slate);
        count_->setObjectName(QStringLiteral("branchCount"));
        column->addWidget(count_);
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Shows the branch: the grid shows others on the tile as it scrolls.
    void bind(const QString &name, const QString &coursesCount)
    {
        setText(name);
        setAccessibleName(name);
        name_->setText(name);
        count_->setText(coursesCount + QStringLiteral(" Courses"));
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return qRound(width / 1.25); }
    QSize sizeHint() const override { return {200, 160}; }
    QSize minimumSizeHint() const override { return {120, 96}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        content_->setGeometry(rect());
        PaintedButton::resizeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Panel::paintPanel(painter, QRectF(rect()),
                          PanelLook{isDown() ? QColor(0xF8FAFC) : QColor(Qt::white), underMouse() ? QColor(0xBFDBFE) : tileBorder, 16});
        paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 14, brandBlue);
    }

    void enterEvent(QEnterEvent *event) override
    {
        update();
        PaintedButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        PaintedButton::leaveEvent(event);
    }

private:
    QWidget *content_;
    LimitedText *name_;
    QLabel *count_;
};

} // namespace

RoadmapBranchGrid::RoadmapBranchGrid(QList<RoadmapBranch> branches, QWidget *parent)
    : CardGrid([](int) { return 2; }, gap, parent)
{
    branches_.setTexts(&nameOf);
    branches_.setRecords(std::move(branches));
    setFollowsRows(true);
    setModel(&branches_, this);
}

QWidget *RoadmapBranchGrid::make(int row, QWidget *parent)
{
    auto *tile = new BranchTile(parent);
    bind(row, tile);
    connect(tile, &QAbstractButton::clicked, this, [this, tile] {
        const int shown = cardIndexOf(tile);
        if (shown >= 0)
            Q_EMIT branchChosen(branches_.at(shown));
    });
    return tile;
}

void RoadmapBranchGrid::bind(int row, QWidget *card)
{
    const RoadmapBranch &branch = branches_.at(row);
    static_cast<BranchTile *>(card)->bind(nameOf(branch), displayText(branch.coursesCount));
}

// Two abreast, each 1.25 times as wide as it is high.
int RoadmapBranchGrid::cardHeight(int, int cardWidth) const
{
    return qRound(cardWidth / 1.25);
}
