/*
 * Builds one chapter's header, with its title, lesson count and chevron, above a body widget that
 * the owner fills with the lesson rows. The constructor makes these widgets empty; bind() fills
 * them and can run again to show another chapter. A click toggles the header, whose signal reaches
 * show() to hide or reveal the body and swap the chevron, while bind() calls show() itself.
 */
#include "screens/teacher/curriculum_chapter_tile.h"

#include "screens/teacher/teacher_course_curriculum_rules.h"
#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace CurriculumViews {

namespace {

const QColor ink(0x0F172A);
const QColor grey(0x64748B);

} // namespace

QFont chapterTitleFont()
{
    return Fonts::inter(14, QFont::ExtraBold);
}

ChapterTile::ChapterTile()
{
    setObjectName(QStringLiteral("chapterTile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new ClickPanel(PanelLook{Qt::transparent, QColor(), 0}, QMargins(16, 12, 12, 12));
    header_->setObjectName(QStringLiteral("chapterHeader"));
    header_->makeDisclosure();
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    title_ = plainLabel(QString(), chapterTitleFont(), ink);
    title_->setObjectName(QStringLiteral("chapterTitle"));
    title_->setWordWrap(true);
    titles->addWidget(title_);
    count_ = plainLabel(QString(), Fonts::inter(12), grey);
    count_->setObjectName(QStringLiteral("chapterCount"));
    titles->addWidget(count_);
    row->addLayout(titles, 1);
    chevron_ = new QLabel;
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
    header_->column()->addLayout(row);
    column->addWidget(header_);
    // Made after the header, so Tab reaches the header before its lessons.
    body_ = new QWidget;
    column->addWidget(body_);
    QObject::connect(header_, &QAbstractButton::toggled, this, [this](bool shown) { show(shown); });
}

QString ChapterTile::nameOf(const CourseSectionModel &section)
{
    return displayText(section.title);
}

void ChapterTile::bind(const CourseSectionModel &section, bool open, int index)
{
    // The list's handlers ask index() when they run, so it has to name the chapter now shown. A
    // card built only to be measured stays at -1.
    index_ = index;
    const QString shownTitle = nameOf(section);
    setReaderName(this, shownTitle);
    setReaderName(header_, shownTitle);
    title_->setText(shownTitle);
    count_->setText(CurriculumRules::lessonCountLine(section));
    // An unblocked toggled signal would reach the list as if the user had folded this chapter, and
    // change its set of closed ones. Blocked, it doesn't reach show() either, hence the direct
    // call below.
    const QSignalBlocker quiet(header_);
    header_->setChecked(open);
    show(open);
}

void ChapterTile::show(bool open)
{
    body_->setVisible(open);
    chevron_->setPixmap(iconOf(open ? QStringLiteral("expand_less_rounded") : QStringLiteral("expand_more_rounded"), 22,
                               grey));
}

} // namespace CurriculumViews
