/*
 * Builds the bands of the landing page from one PublicHome reply, with no state kept between
 * calls. Each public function returns a new widget without a parent, for the caller to place;
 * roadmaps, testimonials and questions return nullptr when the reply has no records for them, so
 * the caller must check. Helpers in the unnamed namespace make the single cards, and section()
 * puts a title over them. Long rows go to a LazyCardStrip with a function that builds the card for
 * an index, so the records it needs are copied into that function. Clicks leave through the Open
 * callback, which gets a freshly made page, or, for a course, through PublicViews::openCourse with
 * the opener widget.
 */
#include "screens/public/public_home_sections.h"

#include "area_links.h"
#include "screens/public/info_pages.h"
#include "screens/public/lazy_card_strip.h"
#include "screens/public/public_about_screen.h"
#include "screens/public/public_articles_screen.h"
#include "screens/public/public_contact_screen.h"
#include "screens/public/public_course_item.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_faqs_screen.h"
#include "screens/public/public_roadmap_screen.h"
#include "screens/public/public_views.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/formatters.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/captioned_figure.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/limited_text.h"
#include "widgets/link_button.h"
#include "widgets/network_image.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

namespace PublicHomeSections {

namespace {

// QColor built from a plain 0xRRGGBB number ignores the alpha byte and is opaque, so these need no
// leading FF.
const QColor amber(0xF59E0B);
const QColor border(0xE2E8F0);
const QColor paleBlue(0xEFF6FF);

// Up to this many teachers stand in the page, each card as tall as its texts;
// a longer list scrolls by itself, its cards of one line each.
constexpr int facultyInFull = 24;
// Used both by the plain column and by the scrolling strip in faculty(), so the gap between cards
// is the same on either side of the facultyInFull limit.
constexpr int facultyGap = 10;

// Shared by the cards for texts that must keep to one line whatever their length, which keeps a
// card's height independent of its record. The object name is set here so that callers can build
// and name the label in one expression.
ElidedLabel *oneLine(const QString &text, const QFont &font, const QColor &color, const QString &objectName)
{
    ElidedLabel *shown = elidedLabel(text, font, color);
    shown->setObjectName(objectName);
    return shown;
}

// A section: its title block over its content, with room above.
QWidget *section(QWidget *title, QWidget *content, const QString &objectName)
{
    // The object name goes on the outer box, not on the content, so a section can be found by name
    // even when it holds nothing but its title.
    auto *box = new QWidget;
    box->setObjectName(objectName);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 28, 0, 0);
    column->setSpacing(14);
    column->addWidget(title);
    // A null content is allowed: faculty() passes one when there are no teachers, and the section
    // then shows its title block alone.
    if (content)
        column->addWidget(content);
    return box;
}

// Its children pass every click to the panel, which is the one button.
void passClicks(QWidget *panel)
{
    // findChildren searches the whole subtree but sees just what exists at this moment. Call it
    // last, once the card's layouts are attached: widgets in a layout that has no parent yet are
    // not children of the card and would be missed, and would go on taking the mouse themselves.
    for (QWidget *child : panel->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// One figure of the hero's strip, with the value above its caption. Note the order: this function
// takes the value first, while CaptionedFigure takes the caption first.
QWidget *heroStat(const QString &value, const QString &caption)
{
    CaptionedFigure::Style look;
    look.caption = {Fonts::inter(11.5, QFont::DemiBold), QColor(191, 219, 254), false, Qt::AlignCenter};
    look.value = {Fonts::jakarta(20, QFont::ExtraBold), Qt::white, false, Qt::AlignCenter};
    look.arrangement = CaptionedFigure::Arrangement::valueAbove;
    look.spacing = 2;
    auto *box = new CaptionedFigure(caption, value, look);
    box->layout()->setContentsMargins(4, 0, 4, 0);
    box->valueLabel()->setObjectName(QStringLiteral("heroStatValue"));
    return box;
}

// A thin translucent line between two figures. Its width is fixed while its height has just a
// minimum, so it can grow with the taller figures beside it.
QWidget *heroDivider()
{
    auto *line = new QFrame;
    line->setFixedWidth(1);
    line->setMinimumHeight(34);
    line->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 40);"));
    return line;
}

// `filled` chooses more than the look: it also sets the object name, exploreCourses or
// joinAsStudent. The function therefore fits exactly these two buttons; a third one would share a
// name with one of them.
QPushButton *heroButton(const QString &text, const QString &iconName, bool filled)
{
    auto *button = new QPushButton(Icons::icon(iconName, Qt::white), text);
    button->setObjectName(filled ? QStringLiteral("exploreCourses") : QStringLiteral("joinAsStudent"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fonts::inter(14, QFont::Bold));
    button->setIconSize(QSize(18, 18));
    button->setMinimumHeight(46);
    button->setStyleSheet(filled ? QStringLiteral("QPushButton { background: #1754F7; color: white; border: none; border-radius: 12px;"
                                                  " padding: 0 20px; } QPushButton:hover { background: #2563EB; }"
                                                  " QPushButton:focus { border: 2px solid white; }")
                                 : QStringLiteral("QPushButton { background: transparent; color: white; border: 1.5px solid"
                                                  " rgba(255, 255, 255, 150); border-radius: 12px; padding: 0 20px; }"
                                                  " QPushButton:hover { background: rgba(255, 255, 255, 20); }"
                                                  " QPushButton:focus { border: 2px solid white; }"));
    return button;
}

// A horizontally scrolling row of fixed widgets.
QScrollArea *chipRow(const QList<QWidget *> &chips)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The chips take Tab, and the row scrolls to each.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The row is widened to the viewport when there is room, and the stretch at its end takes the
    // surplus, so the chips stay at the left at their own width. When they need more than the
    // viewport, the row scrolls.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without a selector the rule also reaches the widgets inside the area. The chips still show
    // their white ground because quickLinks() gives each a style sheet of its own, which wins over
    // an inherited one.
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    scroll->viewport()->setAutoFillBackground(false);
    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(10);
    for (QWidget *chip : chips)
        layout->addWidget(chip);
    layout->addStretch(1);
    scroll->setWidget(row);
    // The height can be fixed only after the chips are in the layout, since the row's size hint
    // comes from them. The scroll bar's height is added on top, so that a bar appearing under the
    // chips doesn't cover them; vertical scrolling is off, so anything cut there could not be
    // reached.
    scroll->setFixedHeight(row->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
    return scroll;
}

// The whole card is one button that opens the roadmap at this node. The cleaned name serves three
// uses: the accessible name, the visible line and the title argument of the page opened.
QWidget *roadmapCard(const HomeRoadmapNode &node, const QString &mediumSlug, const Open &open)
{
    const QString name = displayText(node.name);
    auto *card = new ClickPanel(PanelLook{Qt::white, border, 16}, QMargins(14, 14, 14, 14));
    card->setObjectName(QStringLiteral("roadmapNode"));
    card->setAccessibleName(name);
    QVBoxLayout *column = card->column();
    column->setSpacing(6);
    QLabel *icon = iconLabel(QStringLiteral("account_tree_outlined"), 22, brandBlue);
    icon->setFixedSize(38, 38);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: #EFF6FF; border-radius: 10px;"));
    column->addWidget(icon, 0, Qt::AlignLeft);
    // The stretch pins the icon to the top and pushes the name and count to the bottom, so the
    // texts line up across the cards of the row, which share one size.
    column->addStretch(1);
    column->addWidget(oneLine(name, Fonts::inter(14, QFont::Bold), ink, QStringLiteral("roadmapNodeName")));
    column->addWidget(oneLine(node.childrenCount + QStringLiteral(" Sub-branches"), Fonts::inter(12, QFont::DemiBold), slate,
                              QStringLiteral("roadmapNodeCount")));
    passClicks(card);
    // The slug, the name and the medium are captured by value, because the click comes long after
    // this function's references are gone. The card is also the context object, so the connection
    // ends with it.
    QObject::connect(card, &QAbstractButton::clicked, card, [open, mediumSlug, slug = node.slug, name] {
        open(new PublicRoadmapScreen(mediumSlug, slug, name));
    });
    return card;
}

// The picture area at the top of a course card: a grey tile with a school icon, handed to
// NetworkImage as the placeholder for the address. The pixmap is drawn for the label's device
// pixel ratio, so the icon stays sharp on dense screens.
QWidget *coursePicture(const QString &address)
{
    auto *placeholder = new QLabel;
    placeholder->setObjectName(QStringLiteral("coursePicturePlaceholder"));
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setPixmap(Icons::pixmap(QStringLiteral("school_rounded"), QColor(0x94A3B8), 34, placeholder->devicePixelRatioF()));
    // The selector names the label, so the grey ground and the rounding stay off other widgets.
    // Renaming the object means changing the selector too. The 12 px radius matches the corner
    // radius given to the picture below.
    placeholder->setStyleSheet(QStringLiteral("#coursePicturePlaceholder { background: #F1F5F9; border-radius: 12px; }"));
    auto *picture = new NetworkImage(address, placeholder);
    picture->setObjectName(QStringLiteral("coursePicture"));
    picture->setFixedHeight(120);
    picture->setCornerRadius(12);
    return picture;
}

// Turns the raw record into display texts through PublicCourseItem and lays them out under the
// picture. `opener` is kept as a bare pointer until the card is clicked, so it must outlive the
// card.
QWidget *courseCard(const PublicCourse &record, QWidget *opener)
{
    const PublicCourseItem course = PublicCourseItem::fromFeatured(record);
    auto *card = new ClickPanel(PanelLook{Qt::white, border, 18}, QMargins(8, 8, 8, 12));
    card->setObjectName(QStringLiteral("featuredCourse"));
    card->setAccessibleName(course.title);
    QVBoxLayout *column = card->column();
    column->setSpacing(6);

    QWidget *picture = coursePicture(course.thumbnail);
    // The pill is a child of the picture and sits in no layout, which lets it float over the
    // image. Nothing else will place or size it, hence the move and adjustSize below; adjustSize
    // has to follow the adding of the star and the text, as it measures them.
    auto *rating = new QFrame(picture);
    rating->setObjectName(QStringLiteral("ratingPill"));
    rating->setStyleSheet(QStringLiteral("#ratingPill { background: rgba(15, 23, 42, 200); border-radius: 10px; }"));
    auto *ratingRow = new QHBoxLayout(rating);
    ratingRow->setContentsMargins(7, 3, 9, 3);
    ratingRow->setSpacing(3);
    ratingRow->addWidget(iconLabel(QStringLiteral("star_rounded"), 13, amber));
    QLabel *ratingText = label(course.rating, Fonts::inter(11.5, QFont::Bold), Qt::white);
    ratingText->setObjectName(QStringLiteral("courseRating"));
    ratingRow->addWidget(ratingText);
    rating->move(8, 8);
    rating->adjustSize();
    column->addWidget(picture);

    auto *text = new QVBoxLayout;
    text->setContentsMargins(6, 4, 6, 0);
    text->setSpacing(5);
    // Two lines at most, because the cards of the featured row share a fixed size; the stretch
    // further down absorbs the difference between a title of one line and one of two.
    auto *title = new LimitedText(course.title, Fonts::inter(15, QFont::Bold), ink, 2);
    title->setObjectName(QStringLiteral("courseTitle"));
    text->addWidget(title);
    text->addWidget(oneLine(course.teacher, Fonts::inter(12.5, QFont::DemiBold), brandBlue, QStringLiteral("courseTeacher")));
    auto *facts = new QHBoxLayout;
    facts->setSpacing(4);
    facts->addWidget(iconLabel(QStringLiteral("play_lesson_outlined"), 15, slate));
    // The lesson count and the duration have equal stretch, so they share the width left by the
    // two icons, and each is cut to its own half when too long.
    facts->addWidget(oneLine(course.lessons + QStringLiteral(" Lessons"), Fonts::inter(12, QFont::Medium), slate,
                             QStringLiteral("courseLessons")), 1);
    facts->addWidget(iconLabel(QStringLiteral("schedule_rounded"), 15, slate));
    facts->addWidget(oneLine(course.duration, Fonts::inter(12, QFont::Medium), slate, QStringLiteral("courseDuration")), 1);
    text->addLayout(facts);
    // Pushes the price row to the bottom edge, so prices and Enroll labels stand at the same
    // height on neighbouring cards.
    text->addStretch(1);
    auto *prices = new QHBoxLayout;
    prices->setSpacing(8);
    QLabel *price = label(course.price, Fonts::jakarta(17, QFont::ExtraBold), ink);
    price->setObjectName(QStringLiteral("coursePrice"));
    prices->addWidget(price);
    // An empty base price means there is nothing to strike out: the label is left out entirely,
    // and the price stands alone.
    if (!course.basePrice.isEmpty()) {
        QFont struck = Fonts::inter(12.5, QFont::Medium);
        struck.setStrikeOut(true);
        QLabel *base = label(course.basePrice, struck, QColor(0x94A3B8));
        base->setObjectName(QStringLiteral("courseBasePrice"));
        prices->addWidget(base);
    }
    prices->addStretch(1);
    // A label made to look like a button. It has no click handler of its own; passClicks below
    // lets a press on it fall through to the card, which opens the course.
    QLabel *enroll = label(QStringLiteral("Enroll"), Fonts::inter(12, QFont::Bold), brandBlue);
    enroll->setObjectName(QStringLiteral("enrollPill"));
    enroll->setStyleSheet(QStringLiteral("#enrollPill { background: #EFF6FF; border-radius: 10px; padding: 5px 12px; }"));
    prices->addWidget(enroll);
    text->addLayout(prices);
    column->addLayout(text, 1);
    // Must stay after addLayout above: until then the texts belong to a free-standing layout and
    // have no parent, so the search for the card's children would not find them.
    passClicks(card);
    QObject::connect(card, &QAbstractButton::clicked, card, [opener, id = course.id] { PublicViews::openCourse(opener, id); });
    return card;
}

// Gives a round photo, or a circle with the first letter of the name when there is no photo
// address. The same circle is the placeholder of the photo, so both cases look alike until an
// image is shown.
QWidget *teacherAvatar(const HomeTeacher &teacher)
{
    constexpr int size = 52;
    // The fallback covers an absent name only: no name gives "T", "  ravi" gives "R", and a name
    // that is present but blank gives a circle without a letter.
    const QString name = teacher.name.value_or(QStringLiteral("T")).trimmed();
    auto *initial = label(name.isEmpty() ? QString() : name.left(1).toUpper(), Fonts::jakarta(20, QFont::ExtraBold), brandBlue);
    initial->setObjectName(QStringLiteral("teacherInitial"));
    initial->setAlignment(Qt::AlignCenter);
    initial->setFixedSize(size, size);
    // Half of 52 is 26, which turns the square label into a full circle. The photo gets the same
    // radius below, so changing `size` keeps both round.
    initial->setStyleSheet(QStringLiteral("#teacherInitial { background: #DBEAFE; border-radius: %1px; }").arg(size / 2));
    const QString &photo = teacher.photo;
    // With a blank address the label itself is the avatar. Otherwise it is passed on to
    // NetworkImage and must not be placed anywhere else.
    if (photo.trimmed().isEmpty())
        return initial;
    auto *picture = new NetworkImage(resolveImageUrl(photo), initial);
    picture->setObjectName(QStringLiteral("teacherPhoto"));
    picture->setFixedSize(size, size);
    picture->setCornerRadius(size / 2.0);
    return picture;
}

// `inOneLine` cuts the name and the title to a line each, which makes every card as tall.
QWidget *teacherCard(const HomeTeacher &teacher, bool inOneLine)
{
    // A Panel and not a ClickPanel: the card opens nothing, so it has no click connection and
    // needs no passClicks.
    auto *card = new Panel(PanelLook{Qt::white, border, 16}, QMargins(14, 12, 14, 12));
    card->setObjectName(QStringLiteral("teacherCard"));
    // A card with nothing to press is a stop of its own in a strip: a reader meets it by its name.
    card->setAccessibleName(displayText(teacher.name.value_or(QString())));
    card->setAccessibleDescription(displayText(teacher.title));
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(teacherAvatar(teacher), 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    // Chooses the label for the two texts whose length varies. In one-line mode they are elided,
    // so the height doesn't depend on the teacher; otherwise the label keeps the full text and the
    // card may grow, which suits the plain column in faculty() but not the strip with its single
    // card height.
    const auto line = [inOneLine](const QString &text, const QFont &font, const QColor &color, const QString &objectName) -> QWidget * {
        if (inOneLine)
            return oneLine(text, font, color, objectName);
        QLabel *shown = label(displayText(text), font, color, true);
        shown->setObjectName(objectName);
        return shown;
    };
    column->addWidget(line(teacher.name.value_or(QString()), Fonts::inter(15, QFont::Bold), ink, QStringLiteral("teacherName")));
    column->addWidget(line(teacher.title, Fonts::inter(12.5, QFont::DemiBold), brandBlue, QStringLiteral("teacherTitle")));
    auto *facts = new QHBoxLayout;
    facts->setSpacing(4);
    facts->addWidget(iconLabel(QStringLiteral("star_rounded"), 15, amber));
    // One decimal is always written, so 4 shows as "4.0", and an absent rating shows as "4.9".
    // With a rating of 4.7 and "8" years the line reads "4.7 • 8+ yrs exp".
    const QString ratingText = teacher.rating ? QString::number(*teacher.rating, 'f', 1) : QStringLiteral("4.9");
    QLabel *factText = label(ratingText + QStringLiteral(" • ") + displayText(teacher.experienceYears) + QStringLiteral("+ yrs exp"),
                             Fonts::inter(12, QFont::DemiBold), slate);
    factText->setObjectName(QStringLiteral("teacherFacts"));
    facts->addWidget(factText);
    facts->addStretch(1);
    column->addLayout(facts);
    row->addLayout(column, 1);
    card->column()->addLayout(row);
    return card;
}

// A quote card that can't be clicked. Its content is limited to four lines and the name and
// designation to one each, because the strip gives the cards one fixed size.
QWidget *testimonialCard(const Testimonial &testimonial)
{
    auto *card = new Panel(PanelLook{Qt::white, border, 16}, QMargins(16, 14, 16, 14));
    card->setObjectName(QStringLiteral("testimonialCard"));
    card->setAccessibleName(displayText(testimonial.name));
    card->setAccessibleDescription(displayText(testimonial.designation));
    QVBoxLayout *column = card->column();
    column->setSpacing(6);
    auto *stars = new QHBoxLayout;
    stars->setSpacing(1);
    // The five stars are a fixed decoration; no field of the testimonial is read for them.
    for (int i = 0; i < 5; ++i)
        stars->addWidget(iconLabel(QStringLiteral("star_rounded"), 16, amber));
    stars->addStretch(1);
    column->addLayout(stars);
    QFont italic = Fonts::inter(13, QFont::Normal);
    italic.setItalic(true);
    // The quotation marks are added before the text is limited, so they count towards the four
    // lines.
    auto *content = new LimitedText(QLatin1Char('"') + displayText(testimonial.content) + QLatin1Char('"'), italic, QColor(0x334155), 4);
    content->setObjectName(QStringLiteral("testimonialContent"));
    column->addWidget(content);
    // Keeps the name and designation at the bottom of the card, however short the quote is.
    column->addStretch(1);
    column->addWidget(oneLine(testimonial.name, Fonts::inter(13.5, QFont::Bold), ink, QStringLiteral("testimonialName")));
    column->addWidget(oneLine(testimonial.designation, Fonts::inter(12, QFont::DemiBold), brandBlue,
                              QStringLiteral("testimonialDesignation")));
    return card;
}

} // namespace

// The dark banner that opens the page: a tag line, the headline, two buttons and the strip of site
// figures. Only the figures come from the reply; the other texts are fixed, so they show the same
// for any medium.
QWidget *hero(const PublicHome &home, const Open &open)
{
    auto *hero = new QFrame;
    hero->setObjectName(QStringLiteral("homeHero"));
    // The gradient is bound to the frame's object name. Without the selector, the labels and inner
    // frames would inherit it and each paint a gradient of its own. The pill and the figure strip
    // below follow the same pattern.
    hero->setStyleSheet(QStringLiteral("#homeHero { border-radius: 24px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                       " stop:0 #0B1F5C, stop:0.6 #112A7A, stop:1 #1E3A8A); }"));
    auto *column = new QVBoxLayout(hero);
    column->setContentsMargins(24, 24, 24, 22);
    column->setSpacing(14);

    auto *pill = new QFrame;
    pill->setObjectName(QStringLiteral("heroPill"));
    pill->setStyleSheet(QStringLiteral("#heroPill { background: rgba(255, 255, 255, 30); border-radius: 14px; }"));
    auto *pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 5, 12, 5);
    pillRow->setSpacing(6);
    pillRow->addWidget(iconLabel(QStringLiteral("verified_rounded"), 15, QColor(0x93C5FD)));
    pillRow->addWidget(label(QStringLiteral("India's Premier Digital Academic Platform"), Fonts::inter(12, QFont::Bold), Qt::white));
    column->addWidget(pill, 0, Qt::AlignLeft);

    QLabel *headline = label(QStringLiteral("Empowering Students Across All Streams & Languages"), Fonts::jakarta(30, QFont::ExtraBold),
                             Qt::white, true);
    headline->setObjectName(QStringLiteral("heroHeadline"));
    column->addWidget(headline);
    column->addWidget(label(QStringLiteral("Structured video lectures, verified certifications, interactive doubt clearing, and expert "
                                           "mentorship designed for guaranteed exam success."),
                            Fonts::inter(14.5, QFont::Normal), QColor(219, 234, 254), true));

    auto *buttons = new QWidget;
    auto *buttonRow = new BreakpointLayout(BreakpointLayout::sideBySideFrom(400, 2, 12, 10), buttons);
    buttonRow->setContentsMargins(0, 4, 0, 4);
    QPushButton *explore = heroButton(QStringLiteral("Explore Courses"), QStringLiteral("explore_rounded"), true);
    // The page is created inside the handler, so nothing is built until the click and a second
    // click gets a new one. The callback is captured by value because the `open` reference need
    // not live as long as the hero.
    QObject::connect(explore, &QPushButton::clicked, hero, [open] { open(new PublicCoursesScreen); });
    QPushButton *join = heroButton(QStringLiteral("Join as Student"), QStringLiteral("person_add_alt_1_outlined"), false);
    QObject::connect(join, &QPushButton::clicked, hero, [open] { open(AreaLinks::registration()); });
    buttonRow->addWidget(explore);
    buttonRow->addWidget(join);
    // Caps the pair on wide windows, where the buttons would otherwise stretch across the whole
    // hero.
    buttons->setMaximumWidth(460);
    column->addWidget(buttons);

    const SiteStats &stats = home.stats;
    auto *strip = new QFrame;
    strip->setObjectName(QStringLiteral("heroStats"));
    strip->setStyleSheet(QStringLiteral("#heroStats { background: rgba(255, 255, 255, 18); border-radius: 16px; }"));
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(8, 12, 8, 12);
    stripRow->setSpacing(4);
    // The four figures have equal stretch and the dividers none, so the figures share the width
    // evenly. The first three get a plus sign, "1200" becoming "1200+"; the success rate is shown
    // as the reply gives it.
    stripRow->addWidget(heroStat(displayText(stats.totalStudents) + QLatin1Char('+'), QStringLiteral("Students")), 1);
    stripRow->addWidget(heroDivider());
    stripRow->addWidget(heroStat(displayText(stats.totalCourses) + QLatin1Char('+'), QStringLiteral("Courses")), 1);
    stripRow->addWidget(heroDivider());
    stripRow->addWidget(heroStat(displayText(stats.totalTeachers) + QLatin1Char('+'), QStringLiteral("Faculty")), 1);
    stripRow->addWidget(heroDivider());
    stripRow->addWidget(heroStat(displayText(stats.successRate), QStringLiteral("Success")), 1);
    column->addSpacing(6);
    column->addWidget(strip);
    return hero;
}

// A scrolling row of shortcuts that needs nothing from the reply. To add a link, add an entry to
// the list; the loop does the styling and the wiring.
QWidget *quickLinks(const Open &open)
{
    // `make` is a function and not a ready page: storing widgets here would build five pages with
    // the row and allow each to be opened once.
    struct Link
    {
        QString icon;
        QString text;
        std::function<QWidget *()> make;
    };
    const QList<Link> links{
        {QStringLiteral("menu_book_outlined"), QStringLiteral("All Courses"), [] { return new PublicCoursesScreen; }},
        {QStringLiteral("article_outlined"), QStringLiteral("Articles & News"), [] { return new PublicArticlesScreen; }},
        {QStringLiteral("info_outlined"), QStringLiteral("About Korvel"), [] { return new PublicAboutScreen; }},
        {QStringLiteral("support_agent_outlined"), QStringLiteral("Contact Us"), [] { return new PublicContactScreen; }},
        {QStringLiteral("help_outline_rounded"), QStringLiteral("FAQs"), [] { return new PublicFaqsScreen; }},
    };
    QList<QWidget *> chips;
    for (const Link &link : links) {
        // A button reads "&" as a shortcut mark; doubled it shows as itself.
        auto *chip = new QPushButton(Icons::icon(link.icon, brandBlue), QString(link.text).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The accessible name takes the text before doubling, so a screen reader gets "Articles &
        // News" while the button holds "Articles && News".
        chip->setAccessibleName(link.text);
        chip->setObjectName(QStringLiteral("quickLink"));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFont(Fonts::inter(13, QFont::Bold));
        chip->setIconSize(QSize(18, 18));
        chip->setMinimumHeight(42);
        // The radius of 21 is half the minimum height of 42, which gives fully rounded ends;
        // change the two together.
        chip->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #0F172A; border: 1px solid #E2E8F0;"
                                           " border-radius: 21px; padding: 0 16px; } QPushButton:hover { border-color: #BFDBFE;"
                                           " background: #F8FAFC; } QPushButton:focus { border: 2px solid #1754F7; }"));
        // The link's factory is copied into the handler, since `links` is local and gone by the
        // time of a click. Each click calls it for a new page.
        QObject::connect(chip, &QPushButton::clicked, chip, [open, make = link.make] { open(make()); });
        chips.push_back(chip);
    }
    QScrollArea *row = chipRow(chips);
    row->setObjectName(QStringLiteral("quickLinks"));
    row->setContentsMargins(0, 18, 0, 0);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 18, 0, 0);
    column->addWidget(row);
    return box;
}

// Shows the root nodes as a lazily filled row. Explore opens the roadmap page with the medium
// alone, while a card also passes the node's slug and name.
QWidget *roadmaps(const PublicHome &home, const Open &open)
{
    const QList<HomeRoadmapNode> &nodes = home.rootNodes;
    if (nodes.isEmpty())
        return nullptr;
    // A reference into `home`, but the lambdas capture it by value and so hold their own copy;
    // they stay valid after the reply is replaced. The list of nodes is captured the same way,
    // which is cheap as QList shares its data until it is changed.
    const QString &mediumSlug = home.currentMediumSlug;
    QPushButton *explore = linkButton(QStringLiteral("Explore →"), QStringLiteral("roadmapsExplore"));
    QObject::connect(explore, &QPushButton::clicked, explore, [open, mediumSlug] { open(new PublicRoadmapScreen(mediumSlug)); });
    // The row keeps the records: it makes its cards as they come into view.
    auto *row = new LazyCardStrip(Qt::Horizontal, int(nodes.size()), QSize(155, 118), 12, [nodes, mediumSlug, open](int index) {
        return roadmapCard(nodes.at(index), mediumSlug, open);
    });
    row->setObjectName(QStringLiteral("roadmapRow"));
    return section(PublicViews::sectionTitle(QStringLiteral("Learning Roadmaps"), QStringLiteral("Browse academic streams & subject trees"),
                                             explore),
                   row, QStringLiteral("roadmapsSection"));
}

// Unlike the roadmaps and testimonials, this section stays when it has no records and says so in a
// line of text, so the View All link can still be reached. `opener` is passed down to the cards,
// which use it when they open a course.
QWidget *featuredCourses(const PublicHome &home, const Open &open, QWidget *opener)
{
    QPushButton *viewAll = linkButton(QStringLiteral("View All →"), QStringLiteral("featuredViewAll"));
    QObject::connect(viewAll, &QPushButton::clicked, viewAll, [open] { open(new PublicCoursesScreen); });
    QWidget *title = PublicViews::sectionTitle(QStringLiteral("Featured Courses"),
                                               QStringLiteral("Top-rated faculty curriculums in ") + displayText(home.currentMediumName),
                                               viewAll, PublicViews::SubtitleLines::one);
    const QList<PublicCourse> &courses = home.featuredCourses;
    QWidget *content = nullptr;
    if (courses.isEmpty()) {
        QLabel *none = label(QStringLiteral("No courses available yet in this medium."), Fonts::inter(13.5, QFont::Medium), slate, true);
        none->setObjectName(QStringLiteral("noFeaturedCourses"));
        none->setAlignment(Qt::AlignCenter);
        none->setContentsMargins(0, 16, 0, 16);
        content = none;
    } else {
        // The cards are built later, on demand, so `opener` must still exist then as well as at a
        // click.
        auto *row = new LazyCardStrip(Qt::Horizontal, int(courses.size()), QSize(250, 295), 14, [courses, opener](int index) {
            return courseCard(courses.at(index), opener);
        });
        row->setObjectName(QStringLiteral("featuredRow"));
        content = row;
    }
    return section(title, content, QStringLiteral("featuredSection"));
}

// Picks one of three forms by the number of teachers: none gives the title alone, 1 to 24 a plain
// column with full texts, and 25 or more a vertical strip of one-line cards.
QWidget *faculty(const PublicHome &home)
{
    const QList<HomeTeacher> &teachers = home.teachers;
    QWidget *list = nullptr;
    if (teachers.size() > facultyInFull) {
        // The strip needs a card height before it has a card, so one is built just to be measured
        // and then deleted; it was never given a parent, so nothing else refers to it. The first
        // teacher can stand for the rest because in one-line mode the height doesn't depend on the
        // texts. The probe must use the same mode as the strip's cards.
        QWidget *probe = teacherCard(teachers.constFirst(), true);
        const int height = probe->sizeHint().height();
        delete probe;
        list = new LazyCardStrip(Qt::Vertical, int(teachers.size()), QSize(0, height), facultyGap,
                                 [teachers](int index) { return teacherCard(teachers.at(index), true); });
    } else if (!teachers.isEmpty()) {
        list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(facultyGap);
        // These cards are all made at once, which the limit of 24 keeps affordable.
        for (const HomeTeacher &teacher : teachers)
            column->addWidget(teacherCard(teacher, false));
    }
    // Both forms get the same name, so the list is found the same way whichever was built; with no
    // teachers there is nothing to name.
    if (list)
        list->setObjectName(QStringLiteral("facultyList"));
    return section(PublicViews::sectionTitle(QStringLiteral("Expert Educators & Mentors"),
                                             QStringLiteral("Learn directly from qualified specialists with industry excellence.")),
                   list, QStringLiteral("facultySection"));
}

// A horizontal row of quotes, left out altogether when there are none. The entries are copied into
// the strip's function, which runs after this call has returned.
QWidget *testimonials(const PublicHome &home)
{
    const QList<Testimonial> &entries = home.testimonials;
    if (entries.isEmpty())
        return nullptr;
    auto *row = new LazyCardStrip(Qt::Horizontal, int(entries.size()), QSize(260, 170), 12,
                                  [entries](int index) { return testimonialCard(entries.at(index)); });
    row->setObjectName(QStringLiteral("testimonialRow"));
    return section(PublicViews::sectionTitle(QStringLiteral("What Our Students Say"),
                                             QStringLiteral("Real success stories and feedback from learners nationwide.")),
                   row, QStringLiteral("testimonialsSection"));
}

// A short extract of the FAQs with a link to the full page; without any entries the whole section
// is dropped, link included.
QWidget *questions(const PublicHome &home, const Open &open)
{
    const QList<FaqEntry> &faqs = home.faqs;
    if (faqs.isEmpty())
        return nullptr;
    QPushButton *viewAll = linkButton(QStringLiteral("View All"), QStringLiteral("faqsViewAll"));
    QObject::connect(viewAll, &QPushButton::clicked, viewAll, [open] { open(new PublicFaqsScreen); });
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Shows the first four at most, in the reply's order: 7 entries give 4 cards, 2 give 2. The
    // type is spelled out because the literal 4 is an int and std::min wants both arguments of one
    // type.
    for (qsizetype i = 0; i < std::min<qsizetype>(4, faqs.size()); ++i)
        column->addWidget(PublicViews::questionCard(displayText(faqs.at(i).question), faqs.at(i).answer));
    return section(PublicViews::sectionTitle(QStringLiteral("Frequently Asked Questions"), QString(), viewAll), list,
                   QStringLiteral("questionsSection"));
}

// The closing banner, built from fixed texts alone, so it is there whatever the reply holds. Its
// button opens a new contact page.
QWidget *helpdeskBanner(const Open &open)
{
    auto *banner = new QFrame;
    banner->setObjectName(QStringLiteral("helpdeskBanner"));
    banner->setStyleSheet(QStringLiteral("#helpdeskBanner { border-radius: 22px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                         " stop:0 #1E40AF, stop:1 #1754F7); }"));
    auto *column = new QVBoxLayout(banner);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(10);
    column->addWidget(iconLabel(QStringLiteral("support_agent_rounded"), 36, Qt::white), 0, Qt::AlignLeft);
    column->addWidget(label(QStringLiteral("Have Questions or Need Guidance?"), Fonts::jakarta(20, QFont::ExtraBold), Qt::white, true));
    column->addWidget(label(QStringLiteral("Our academic counsellors are available to assist you with course selection and syllabus "
                                           "guidance."),
                            Fonts::inter(13.5, QFont::Normal), QColor(219, 234, 254), true));
    auto *contact = new QPushButton(QStringLiteral("Contact Student Helpdesk"));
    contact->setObjectName(QStringLiteral("contactHelpdesk"));
    contact->setCursor(Qt::PointingHandCursor);
    contact->setFont(Fonts::inter(14, QFont::Bold));
    contact->setMinimumHeight(44);
    contact->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #1754F7; border: none; border-radius: 12px;"
                                          " padding: 0 20px; } QPushButton:focus { border: 2px solid #0B1F5C; }"));
    QObject::connect(contact, &QPushButton::clicked, contact, [open] { open(new PublicContactScreen); });
    column->addSpacing(4);
    column->addWidget(contact, 0, Qt::AlignLeft);
    // The space around the banner needs this outer box: margins on the banner's own layout lie
    // inside the frame and would be painted with the gradient. The 28 px above match those of
    // section(), which keeps the rhythm of the page.
    auto *box = new QWidget;
    auto *outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 28, 0, 8);
    outer->addWidget(banner);
    return box;
}

} // namespace PublicHomeSections
