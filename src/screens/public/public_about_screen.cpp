/*
 * Builds the organisation page from a single AboutPage reply. The constructor gives an AsyncView
 * the request and a builder callback, so a reply goes to buildContent and an error message goes to
 * the failure look. buildContent stacks a fixed header, three fixed pillars, the optional figures
 * and the faculty cards in a scrolling column, and gets each tile, figure or card from one of the
 * other build methods. Those return widgets without a parent, which the layout they are added to
 * then takes over. The screen keeps nothing of the reply in its own fields, so a new reply simply
 * means a new tree.
 */
#include "screens/public/public_about_screen.h"

#include "screens/public/info_pages.h"
#include "services/public_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/formatters.h"
#include "widgets/captioned_figure.h"
#include "widgets/display_text.h"
#include "widgets/network_image.h"
#include "widgets/panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

namespace {

// The initial disc and the photo both use this side, with half of it as corner radius: 56 gives a
// radius of 28, a full circle.
constexpr int avatarSize = 56;

// The room around a heading is in the label's own margins, so callers add no spacing before or
// after it.
QWidget *heading(const QString &text)
{
    QLabel *shown = label(text, Fonts::jakarta(18, QFont::ExtraBold), ink, true);
    shown->setContentsMargins(0, 24, 0, 12);
    return shown;
}

// The first character of the name in upper case on a pale blue disc; "T"
// when there is no name.
QLabel *initialAvatar(const QString &name)
{
    // Trimming comes first so that leading spaces do not become the initial: "  anna" gives "A",
    // and a name of spaces only counts as empty and gives "T".
    const QString trimmed = name.trimmed();
    auto *avatar = label(trimmed.isEmpty() ? QStringLiteral("T") : trimmed.left(1).toUpper(), Fonts::jakarta(22, QFont::ExtraBold),
                         brandBlue);
    avatar->setObjectName(QStringLiteral("teacherInitial"));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(avatarSize, avatarSize);
    // The selector has to match the object name set above, or the disc loses its background.
    avatar->setStyleSheet(QStringLiteral("#teacherInitial { background: #DBEAFE; border-radius: %1px; }").arg(avatarSize / 2));
    return avatar;
}

} // namespace

PublicAboutScreen::PublicAboutScreen(QWidget *parent)
    : QWidget(parent)
    , view_(new AsyncView<AboutPage>(&PublicApi::about, [this](const AboutPage &data, const auto &) { return buildContent(data); }))
{
    setObjectName(QStringLiteral("PublicAboutScreen"));
    auto *page = new QVBoxLayout(this);
    InfoPages::setUpPage(this, page, QStringLiteral("About Us"));
    InfoPages::setUpLoading(view_);
    // Takes only the message. The second argument goes unused, so this look has no retry button of
    // its own.
    view_->setFailureLook([](const QString &message, const auto &) {
        auto *failure = new QWidget;
        auto *centre = new QVBoxLayout(failure);
        centre->setContentsMargins(24, 24, 24, 24);
        QLabel *text = label(QStringLiteral("Error: ") + message, Fonts::inter(14, QFont::DemiBold), QColor(0x475569), true);
        text->setObjectName(QStringLiteral("aboutError"));
        text->setAlignment(Qt::AlignCenter);
        centre->addWidget(text, 0, Qt::AlignCenter);
        return failure;
    });
    page->addWidget(view_, 1);
}

QWidget *PublicAboutScreen::buildContent(const AboutPage &data)
{
    // scrollColumn sets this pointer through its argument, so nothing can be added to the column
    // before that call.
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = InfoPages::scrollColumn(column);
    scroll->setObjectName(QStringLiteral("aboutContent"));

    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("aboutHeader"));
    // The selector keeps the gradient and the rounding on the header itself. Without it the style
    // would cascade to the labels inside.
    header->setStyleSheet(QStringLiteral("#aboutHeader { border-radius: 24px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                         " stop:0 #0B1F5C, stop:1 #1E3A8A); }"));
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(24, 28, 24, 28);
    headerColumn->setSpacing(10);
    headerColumn->addWidget(label(QStringLiteral("About Korvel Brinova Global"), Fonts::jakarta(24, QFont::ExtraBold), Qt::white, true));
    headerColumn->addWidget(label(QStringLiteral("Revolutionizing high-standard academic and vocational learning across India in both "
                                                 "Hindi & English mediums. Our mission is to democratize elite faculty guidance with "
                                                 "affordable, verified digital education."),
                                  Fonts::inter(14, QFont::Normal), QColor(255, 255, 255, 217), true));
    column->addWidget(header);

    column->addWidget(heading(QStringLiteral("Our Core Educational Pillars")));
    // The order in each entry is title, text, icon, which the structured binding in the loop
    // relies on.
    const QList<std::tuple<QString, QString, QString>> pillars{
        {QStringLiteral("Comprehensive Curricula"),
         QStringLiteral("Curated chapter-by-chapter lectures aligned strictly with university and board syllabus guidelines."),
         QStringLiteral("menu_book_rounded")},
        {QStringLiteral("Concept-First Pedagogy"),
         QStringLiteral("Moving beyond rote learning with deep visual explanations, numerical breakdowns, and exam practice sheets."),
         QStringLiteral("psychology_rounded")},
        {QStringLiteral("Proctored Testing & Certification"),
         QStringLiteral("Time-bound examinations with instant scorecard analytics and verifiable completion certificates."),
         QStringLiteral("verified_user_rounded")},
    };
    for (qsizetype i = 0; i < pillars.size(); ++i) {
        const auto &[title, text, icon] = pillars.at(i);
        // Gaps go between tiles only, as the heading already leaves room above the first: three
        // pillars get two gaps.
        if (i > 0)
            column->addSpacing(12);
        // The parameters are text, icon name and title, not the order of the tuple. All three are
        // QString, so the compiler would not notice a swap.
        column->addWidget(buildPillarTile(text, icon, title));
    }

    // The figures show only when the reply has them.
    if (const std::optional<SiteStats> &stats = data.stats) {
        column->addWidget(heading(QStringLiteral("Our Impact in Numbers")));
        auto *card = new Panel(PanelLook{Qt::white, QColor(0xE2E8F0), 20}, QMargins(12, 20, 12, 20));
        card->setObjectName(QStringLiteral("aboutStats"));
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        card->column()->addLayout(row);
        // The plus sign is joined to the reply's text, so "500" shows as "500+". The pass rate is
        // shown as received.
        const QList<std::pair<QString, QString>> figures{
            {stats->totalStudents + QLatin1Char('+'), QStringLiteral("Learners")},
            {stats->totalCourses + QLatin1Char('+'), QStringLiteral("Courses")},
            {stats->totalTeachers + QLatin1Char('+'), QStringLiteral("Faculty")},
            {stats->successRate, QStringLiteral("Pass Rate")},
        };
        for (const auto &[value, name] : figures)
            row->addWidget(buildStatItem(value, name), 1);
        column->addWidget(card);
    }

    column->addWidget(heading(QStringLiteral("Distinguished Faculty")));
    // Two teachers give two cards, nine give the first four in the order of the reply, and an
    // empty list gives none. The template argument is spelled out because size() and the literal
    // differ in type.
    for (qsizetype i = 0; i < std::min<qsizetype>(data.teachers.size(), 4); ++i) {
        if (i > 0)
            column->addSpacing(10);
        column->addWidget(buildTeacherCard(data.teachers.at(i)));
    }
    // Takes up spare height in a tall window, so the cards keep together at the top instead of
    // spreading out.
    column->addStretch(1);
    return scroll;
}

QWidget *PublicAboutScreen::buildPillarTile(const QString &text, const QString &iconName, const QString &title)
{
    auto *tile = new Panel(PanelLook{Qt::white, QColor(0xE2E8F0), 16}, QMargins(16, 16, 16, 16));
    tile->setObjectName(QStringLiteral("pillarTile"));
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    tile->column()->addLayout(row);
    auto *icon = new QLabel;
    icon->setFixedSize(48, 48);
    icon->setAlignment(Qt::AlignCenter);
    // The pixel ratio is read once, when the tile is built, so that the 26 pixel icon is drawn
    // sharp on a dense screen.
    icon->setPixmap(Icons::pixmap(iconName, brandBlue, 26, devicePixelRatioF()));
    icon->setStyleSheet(QStringLiteral("background: #EFF6FF; border-radius: 12px;"));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(label(title, Fonts::inter(15, QFont::Bold), ink, true));
    column->addWidget(label(text, Fonts::inter(13, QFont::Normal), slate, true));
    // Holds the title and text together at the top when the icon beside them is the taller part.
    column->addStretch(1);
    row->addLayout(column, 1);
    return tile;
}

// CaptionedFigure takes the caption before the value, the reverse of the parameters here, although
// the value is shown above.
QWidget *PublicAboutScreen::buildStatItem(const QString &value, const QString &name)
{
    CaptionedFigure::Style look;
    look.caption = {Fonts::inter(12, QFont::DemiBold), slate, false, Qt::AlignCenter};
    look.value = {Fonts::jakarta(22, QFont::ExtraBold), brandBlue, false, Qt::AlignCenter};
    look.arrangement = CaptionedFigure::Arrangement::valueAbove;
    look.spacing = 4;
    auto *item = new CaptionedFigure(name, value, look);
    item->setObjectName(QStringLiteral("statItem"));
    item->valueLabel()->setObjectName(QStringLiteral("statValue"));
    item->captionLabel()->setObjectName(QStringLiteral("statLabel"));
    return item;
}

QWidget *PublicAboutScreen::buildTeacherCard(const FacultyMember &teacher)
{
    auto *card = new Panel(PanelLook{Qt::white, QColor(0xE2E8F0), 16}, QMargins(14, 14, 14, 14));
    card->setObjectName(QStringLiteral("teacherCard"));
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    card->column()->addLayout(row);

    const QString &name = teacher.name;
    const QString &photo = teacher.photo;
    // Photo and disc have the same fixed size, so the names line up from card to card whichever is
    // used.
    if (photo.isEmpty()) {
        row->addWidget(initialAvatar(name), 0, Qt::AlignVCenter);
    } else {
        // A picture that cannot be loaded falls back to the initial.
        auto *picture = new NetworkImage(resolveImageUrl(photo), initialAvatar(name));
        picture->setObjectName(QStringLiteral("teacherPhoto"));
        picture->setFixedSize(avatarSize, avatarSize);
        picture->setCornerRadius(avatarSize / 2.0);
        row->addWidget(picture, 0, Qt::AlignVCenter);
    }

    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    // The label gets the name through displayText, while the disc above gets it as received, since
    // it needs just one character.
    QLabel *shownName = label(displayText(name), Fonts::inter(15, QFont::Bold), ink, true);
    shownName->setObjectName(QStringLiteral("teacherName"));
    QLabel *title = label(displayText(teacher.title), Fonts::inter(13, QFont::DemiBold), brandBlue, true);
    title->setObjectName(QStringLiteral("teacherTitle"));
    column->addWidget(shownName);
    column->addWidget(title);
    row->addLayout(column, 1);
    // This has to follow addLayout, because the alignment can only be set on an item that the row
    // already holds. It centres the two lines beside the picture.
    row->setAlignment(column, Qt::AlignVCenter);
    return card;
}
