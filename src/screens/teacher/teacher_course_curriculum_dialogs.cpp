/*
 * Builds the modal sheets in which a teacher adds a chapter, adds or edits a video lesson, or
 * confirms a lesson's removal. Sheet supplies the scrolling white surface and fits itself to the
 * page's window when shown; EditDialog adds the header, an empty field column and the buttons,
 * which the chapter and lesson dialogs then fill. A press of the primary button runs submit(),
 * which reads the inputs and starts send(), a coroutine that awaits TeacherApi and ends in
 * succeed() or fail(). The dialogs delete themselves on close, so a send() still waiting holds a
 * QPointer and checks it before touching the dialog again.
 */
#include "screens/teacher/teacher_course_curriculum_dialogs.h"

#include "screens/teacher/teacher_course_curriculum_rules.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/busy_button.h"
#include "widgets/drop_down.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/outlined_button.h"
#include "widgets/toggle_switch.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace CurriculumDialogs {

namespace {

// QColor takes these as plain RGB numbers, ignores the alpha bits and makes the colour opaque.
const QColor brandBlue(0x1754F7);
const QColor tileBlue(0xEEF4FF);
const QColor ink(0x0F172A);
const QColor grey(0x64748B);
const QColor lineGrey(0xE2E8F0);
const QColor fieldFill(0xF8FAFC);
const QColor green(0x16A34A);
const QColor red(0xDC2626);
// Declarations without a selector: each user wraps them in one for its own widget class. The
// editor draws no box itself, so the fill and outline of the FormField around it show through.
const QString editorStyle = QStringLiteral("background: transparent; color: #0F172A; border: none; padding: 0;");

// Turns an icon label into a square tile. The corner radius is a quarter of the size in whole
// pixels: 38 gives 9, 48 gives 12. A default QColor is invalid, which leaves the border rule out
// of the style.
QWidget *iconTile(const QString &iconName, int size, int iconSize, const QColor &fill, const QColor &color,
                  const QColor &border = QColor())
{
    auto *tile = iconLabel(iconName, iconSize, color);
    tile->setFixedSize(size, size);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px; %3")
                            .arg(fill.name(), QString::number(size / 4),
                                 border.isValid() ? QStringLiteral("border: 1px solid %1;").arg(border.name()) : QString()));
    return tile;
}

QPushButton *cancelButton()
{
    QPushButton *cancel = outlinedButton(QString(), QStringLiteral("Cancel"), grey, OutlinedLook{});
    cancel->setObjectName(QStringLiteral("dialogCancel"));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a line
    // edit would then press one of them. The dialogs turn this off for each button, so Enter while
    // typing neither cancels nor sends.
    cancel->setAutoDefault(false);
    return cancel;
}

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E2E8F0; border: none;"));
    return line;
}

// Every field of the dialogs: the label above, the hint inside, an icon
// before the editor, a light grey fill and a thin outline that turns blue
// and thicker while the field has the focus.
FormField *dialogField(QWidget *editor, const QString &label, const QString &iconName)
{
    FormField::Style look{InputLook{fieldFill, fieldFill, lineGrey, brandBlue, red, 1.6, 1.6}, QMargins(12, 10, 12, 10),
                         Fonts::inter(12, QFont::DemiBold), red};
    auto *field = new FormField(editor, look);
    field->addCaption(label, Fonts::inter(12.5, QFont::Bold), QColor(0x334155), 6);
    field->addIcon(iconName, 18, grey);
    return field;
}

// The input has no parent yet; it gets one when the field wrapped around it is added to a dialog's
// layout.
QLineEdit *lineInput(const QString &objectName, const QString &hint)
{
    auto *input = new QLineEdit;
    input->setObjectName(objectName);
    input->setFrame(false);
    input->setFont(Fonts::inter(13.5, QFont::Medium));
    input->setPlaceholderText(hint);
    input->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(editorStyle));
    return input;
}

} // namespace

// column_ is built on content_, so content_ must stay declared before it in the class: members are
// initialised in declaration order, whatever the order written here.
Sheet::Sheet(int maxWidth, QWidget *page)
    : QDialog(page)
    , maxWidth_(maxWidth)
    , page_(page)
    , scroll_(new QScrollArea)
    , content_(new QWidget)
    , column_(new QVBoxLayout(content_))
{
    setModal(true);
    // Closing destroys the dialog, so it has to be created with new, and a pointer kept past the
    // close must be a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The content follows the viewport's width, so wrapped labels break again on a narrow window
    // instead of being cut off, the horizontal bar being off.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // The scroll area takes ownership of content_, and the outer layout gives the scroll area to
    // the dialog, so nothing here needs deleting by hand.
    scroll_->setWidget(content_);
    outer->addWidget(scroll_);
    column_->setContentsMargins(20, 18, 20, 20);
    column_->setSpacing(0);
}

// Makes a new button on each call, wired to reject(); the caller places it in a layout, which
// gives it its parent.
QPushButton *Sheet::closeCross()
{
    auto *button = new QPushButton(Icons::icon(QStringLiteral("close_rounded"), grey), QString());
    button->setObjectName(QStringLiteral("dialogClose"));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(32, 32);
    button->setToolTip(QStringLiteral("Close"));
    button->setAccessibleName(QStringLiteral("Close"));
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 16px; }"
                                         " QPushButton:hover, QPushButton:focus { background: rgba(15, 23, 42, 18); }"));
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

// The size is worked out here and not in the constructor, because the derived classes fill the
// column only after Sheet's constructor has run.
void Sheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitToWindow();
}

// Picks the width first, since the height of wrapped text depends on it, then centres the sheet
// over the page's window. In a 400 by 700 window a 440 wide sheet becomes 368 wide and at most 652
// high. The floors of 200 and 120 win over the margins in a very small window.
void Sheet::fitToWindow()
{
    const QWidget *window = page_ ? page_->window() : nullptr;
    // With no page left the room is made up so that the width comes out as maxWidth_ and the
    // height may reach 1952; the position is then left alone.
    const QSize room = window ? window->size() : QSize(maxWidth_ + 32, 2000);
    const int width = std::max(200, std::min(maxWidth_, room.width() - 32));
    const int wanted = content_->heightForWidth(width);
    // heightForWidth() gives -1 when nothing in the layout depends on the width; the size hint's
    // height stands in for it.
    const int height = std::max(120, std::min(wanted > 0 ? wanted : content_->sizeHint().height(), room.height() - 48));
    resize(width, height);
    // The offset is counted inside the page's window, while a top-level dialog is moved in screen
    // coordinates, hence mapToGlobal(). In a window 1000 wide, a 440 wide sheet starts 280 from
    // its left edge.
    if (window && isWindow())
        move(window->mapToGlobal(QPoint((room.width() - width) / 2, (room.height() - height) / 2)));
    else if (!isWindow() && parentWidget())
        // Drawn inside a page (a picture of it): centred there at its final size.
        move((parentWidget()->width() - width) / 2, std::max(24, (parentWidget()->height() - height) / 2));
}

// Paints the white surface itself, because the scroll area and its content are styled transparent.
void Sheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // A window of its own has the system's frame; drawn inside a page, the sheet rounds its corners.
    const qreal radius = isWindow() ? 0 : 20;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

// Lays out the whole frame at once, with fields_ still empty between the divider and the buttons.
// Derived constructors add their fields to it later and land in the right place without touching
// the spacing around them.
EditDialog::EditDialog(const QString &iconName, const QString &title, const QString &subtitle,
                       const QString &primaryLabel, int gapAfterDivider, QWidget *page)
    : Sheet(440, page)
    , fields_(new QVBoxLayout)
    , primary_(new BusyButton(primaryLabel, brandBlue, false))
{
    setWindowTitle(title);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(iconTile(iconName, 38, 20, tileBlue, brandBlue), 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    QLabel *heading = plainLabel(title, Fonts::jakarta(16, QFont::Black), ink);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    titles->addWidget(heading);
    QLabel *sub = plainLabel(subtitle, Fonts::inter(12), grey);
    sub->setWordWrap(true);
    titles->addWidget(sub);
    header->addLayout(titles, 1);
    // Kept as a member because orderTabs() starts its chain from the cross.
    close_ = closeCross();
    header->addWidget(close_, 0, Qt::AlignTop);
    column()->addLayout(header);
    column()->addSpacing(16);
    column()->addWidget(divider());
    column()->addSpacing(gapAfterDivider);
    fields_->setSpacing(14);
    column()->addLayout(fields_);
    column()->addSpacing(22);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    QPushButton *cancel = cancelButton();
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel, 1);
    cancel_ = cancel;
    primary_->setObjectName(QStringLiteral("dialogPrimary"));
    primary_->setFixedHeight(46);
    primary_->setMinimumWidth(0);
    primary_->setAutoDefault(false);
    // submit() is pure virtual here, so it is called from a lambda at the time of the press, when
    // the derived dialog is complete, and never from this constructor.
    connect(primary_, &QPushButton::clicked, this, [this] { submit(); });
    // Stretch 2 against Cancel's 1 shares the row out in favour of the primary button.
    buttons->addWidget(primary_, 2);
    column()->addLayout(buttons);
}

// Defined here and not in the header, where BusyButton is only declared: turning it into a
// QAbstractButton pointer needs the full class.
QAbstractButton *EditDialog::primaryButton() const
{
    return primary_;
}

// Links each widget to the one before it; for a chapter that gives cross, title, description,
// Cancel, primary. Call it after the editors have been added to fields(), since setTabOrder()
// needs both widgets in the same window.
void EditDialog::orderTabs(const QList<QWidget *> &editors)
{
    QWidget *previous = close_;
    for (QWidget *next : editors + QList<QWidget *>{cancel_, primary_}) {
        setTabOrder(previous, next);
        previous = next;
    }
    // An empty list still links the cross to the buttons but leaves the focus as it was.
    if (!editors.isEmpty())
        editors.first()->setFocus();
}

// A closed dialog is hidden first and deleted a little later, so a request may finish in between.
// The visibility check keeps it from turning a cancelled dialog into an accepted one.
void EditDialog::succeed()
{
    if (isVisible())
        accept();
}

// Called from a catch block with the exception in hand. Once the teacher has closed the dialog,
// the failure is dropped without a message.
void EditDialog::fail(const QString &prefix, const QString &what, const std::exception_ptr &failure)
{
    if (!isVisible())
        return;
    // The message belongs to the page, so it stays readable after the dialog closes below. The
    // page may be gone by now, and then there is nowhere to show it.
    if (page())
        showMessage(page(), WriteResults::message(failure, prefix, what));
    // When the outcome is unknown, staying open would invite a second press and perhaps a
    // duplicate. Other failures leave the dialog and its inputs in place for another try.
    if (WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough)
        accept();
}

ChapterDialog::ChapterDialog(QString courseId, QWidget *page)
    : EditDialog(QStringLiteral("create_new_folder_outlined"), QStringLiteral("Add Chapter"),
                 QStringLiteral("Create a syllabus module for this course"), QStringLiteral("Add Chapter"), 18, page)
    , courseId_(std::move(courseId))
    , title_(lineInput(QStringLiteral("chapterTitle"), QStringLiteral("e.g. Chapter 1: Introduction to Pharmaceutics")))
    , description_(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("chapterDialog"));
    fields()->addWidget(dialogField(title_, QStringLiteral("Chapter Title"), QStringLiteral("bookmark_border_rounded")));

    description_->setObjectName(QStringLiteral("chapterDescription"));
    description_->setFrameShape(QFrame::NoFrame);
    description_->setFont(Fonts::inter(13.5, QFont::Medium));
    description_->setPlaceholderText(QStringLiteral("Brief summary of concepts covered in this module"));
    description_->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(editorStyle));
    // Otherwise Tab would type a tab character into the text and the chain set by orderTabs()
    // would stop at this editor.
    description_->setTabChangesFocus(true);
    description_->document()->setDocumentMargin(0);
    // Room for two lines and 6 pixels more: a line spacing of 17 gives 40. The document margin is
    // zeroed above so that it takes none of this height; longer text scrolls.
    description_->setFixedHeight(QFontMetrics(description_->font()).lineSpacing() * 2 + 6);
    fields()->addWidget(dialogField(description_, QStringLiteral("Description (optional)"), QStringLiteral("notes_rounded")));
    orderTabs({title_, description_});
}

// A title of nothing but spaces counts as empty: the press does nothing and the dialog stays open.
// An empty description is sent as it is.
void ChapterDialog::submit()
{
    const QString title = title_->text().trimmed();
    if (title.isEmpty())
        return;
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    send(title, description_->toPlainText().trimmed());
}

// The strings are taken by value so that they live in the coroutine's frame; references to
// submit()'s locals would dangle once it returned at the first suspension.
QCoro::Task<> ChapterDialog::send(QString title, QString description)
{
    // The dialog can be closed and deleted while the request is under way. After the co_await,
    // members may be reached only through this pointer, once it has been checked.
    QPointer<ChapterDialog> self(this);
    try {
        co_await TeacherApi::createSection(courseId_, title, description);
    } catch (...) {
        // Everything is caught here because nobody holds the task: an exception leaving the
        // coroutine would reach no one.
        if (self)
            self->fail(QStringLiteral("Could not add chapter: "), QStringLiteral("Your chapter"), std::current_exception());
        co_return;
    }
    if (self)
        self->succeed();
}

// Leaves lessonId_ empty, which send() reads as adding. provider_ is set before build() runs,
// because build() selects the matching entry of the drop-down.
LessonDialog::LessonDialog(QString courseId, QString chapterId, QWidget *page)
    : EditDialog(QStringLiteral("video_call_outlined"), QStringLiteral("Add Video Lesson"),
                 QStringLiteral("Attach lecture video and configure preview access"), QStringLiteral("Add Lesson"), 16, page)
    , courseId_(std::move(courseId))
    , chapterId_(std::move(chapterId))
    , provider_(CurriculumRules::defaultProvider())
{
    setObjectName(QStringLiteral("lessonDialog"));
    build({QStringLiteral("e.g. Lecture 1: Scope of Pharmaceutics"),
           QStringLiteral("https://www.youtube.com/watch?v=... or direct MP4 link")});
}

// Needs a lesson with a non-empty id, since send() would take an empty one as adding. The course
// and chapter ids stay empty: an update goes by the lesson id alone. The provider is already
// mapped to one of the offered values, and that value is sent on saving even when the drop-down
// was not touched.
LessonDialog::LessonDialog(const CourseLesson &lesson, QWidget *page)
    : EditDialog(QStringLiteral("edit_note_rounded"), QStringLiteral("Edit Lesson"),
                 QStringLiteral("Update video details & preview permission"), QStringLiteral("Save Changes"), 16, page)
    , lessonId_(lesson.id)
    , provider_(CurriculumRules::editProvider(lesson.videoType))
{
    setObjectName(QStringLiteral("lessonDialog"));
    build({QStringLiteral("Title of the lecture"), QStringLiteral("YouTube or video stream URL")});
    // The stored title, demo markers and all: the teacher edits what students are sent.
    title_->setText(lesson.title);
    address_->setText(CurriculumRules::lessonAddress(lesson));
    // A lesson without a duration leaves the field blank, so the hint shows instead of a zero.
    duration_->setText(CurriculumRules::durationFieldText(lesson.durationMinutes));
    preview_->setChecked(lesson.isDemo);
    showPreviewState();
}

// Shared by both constructors, which differ in their hints; the edit one fills in its values
// afterwards, since the inputs don't exist before this call.
void LessonDialog::build(const Hints &hints)
{
    title_ = lineInput(QStringLiteral("lessonTitle"), hints.title);
    fields()->addWidget(dialogField(title_, QStringLiteral("Lesson Title"), QStringLiteral("play_circle_outline_rounded")));
    address_ = lineInput(QStringLiteral("lessonAddress"), hints.address);
    fields()->addWidget(dialogField(address_, QStringLiteral("Video URL"), QStringLiteral("link_rounded")));

    providerBox_ = new DropDown;
    providerBox_->setObjectName(QStringLiteral("lessonProvider"));
    providerBox_->setFont(Fonts::inter(13.5, QFont::Medium));
    providerBox_->setPlaceholderText(QStringLiteral("Select platform"));
    providerBox_->setStyleSheet(QStringLiteral("QComboBox { background: transparent; border: none; padding: 0; color: #0F172A; }"));
    for (const CurriculumRules::Provider &provider : CurriculumRules::providers())
        providerBox_->addItem(provider.label, provider.value);
    // The entry is found by its stored value, not its label. A value outside the list would give
    // -1, which shows the placeholder.
    providerBox_->setCurrentIndex(providerBox_->findData(provider_));
    // activated comes only from a choice made by the user, so selecting an entry in code leaves
    // provider_ unchanged.
    connect(providerBox_, &QComboBox::activated, this, [this](int index) {
        // A choice of nothing keeps the provider chosen before.
        const QString value = providerBox_->itemData(index).toString();
        if (!value.isEmpty())
            provider_ = value;
    });
    fields()->addWidget(dialogField(providerBox_, QStringLiteral("Video Provider"), QStringLiteral("category_outlined")));

    duration_ = lineInput(QStringLiteral("lessonDuration"), QStringLiteral("e.g. 45"));
    // This only guides on-screen keyboards and checks nothing: other text can still be typed, and
    // durationMinutes() sorts it out on submit.
    duration_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    fields()->addWidget(dialogField(duration_, QStringLiteral("Duration (minutes)"), QStringLiteral("timer_outlined")));

    // Creates preview_, which the two calls below rely on, so it has to come first.
    fields()->addWidget(buildPreviewBox());
    showPreviewState();
    orderTabs({title_, address_, providerBox_, duration_, preview_});
}

// Builds the box without colours or lock icon; showPreviewState() adds those, now and at each
// toggle.
QWidget *LessonDialog::buildPreviewBox()
{
    auto *box = new QFrame;
    // The style sheets in showPreviewState() select the box by this name, so the two must change
    // together. Selecting by name also keeps the border and fill off the labels inside.
    box->setObjectName(QStringLiteral("lessonPreviewBox"));
    previewBox_ = box;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    previewTile_ = new QLabel;
    previewTile_->setObjectName(QStringLiteral("lessonPreviewLock"));
    previewTile_->setFixedSize(30, 30);
    previewTile_->setAlignment(Qt::AlignCenter);
    row->addWidget(previewTile_, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(plainLabel(QStringLiteral("Free Demo Preview"), Fonts::inter(13, QFont::Bold), ink));
    QLabel *note = plainLabel(QStringLiteral("Students can watch without purchasing"), Fonts::inter(11.5), grey);
    note->setWordWrap(true);
    texts->addWidget(note);
    row->addLayout(texts, 1);
    preview_ = new ToggleSwitch(green);
    preview_->setObjectName(QStringLiteral("lessonPreviewSwitch"));
    preview_->setAccessibleName(QStringLiteral("Free Demo Preview"));
    connect(preview_, &QAbstractButton::toggled, this, [this] { showPreviewState(); });
    row->addWidget(preview_, 0, Qt::AlignVCenter);
    return box;
}

// Redraws the box and its tile from the switch, which is the one place the state is kept: green
// with an open lock when on, grey with a closed one when off.
void LessonDialog::showPreviewState()
{
    // One check covers three pointers, because buildPreviewBox() sets the box and the tile before
    // the switch.
    if (!preview_)
        return;
    const bool on = preview_->isChecked();
    previewBox_->setStyleSheet(on ? QStringLiteral("#lessonPreviewBox { background: #F0FDF4; border: 1px solid #86EFAC;"
                                                   " border-radius: 12px; }")
                                  : QStringLiteral("#lessonPreviewBox { background: #F8FAFC; border: 1px solid #E2E8F0;"
                                                   " border-radius: 12px; }"));
    previewTile_->setPixmap(iconOf(on ? QStringLiteral("lock_open_rounded") : QStringLiteral("lock_outlined"), 16,
                                   on ? green : grey));
    previewTile_->setStyleSheet(on ? QStringLiteral("background: #DCFCE7; border-radius: 8px;")
                                   : QStringLiteral("background: #E2E8F0; border-radius: 8px;"));
}

// Title and address must hold more than spaces, or the press does nothing. The draft is built
// afresh from the inputs on each press, so a retry after a failure picks up later corrections.
void LessonDialog::submit()
{
    const QString title = title_->text().trimmed();
    const QString address = address_->text().trimmed();
    if (title.isEmpty() || address.isEmpty())
        return;
    LessonDraft draft;
    draft.title = title;
    draft.videoUrl = address;
    draft.videoType = provider_;
    // Text that is no whole number becomes 0 and does not stop the request: "45" gives 45, while a
    // blank field or "1.5" gives 0.
    draft.durationMinutes = CurriculumRules::durationMinutes(duration_->text());
    draft.isDemo = preview_->isChecked();
    send(std::move(draft));
}

// Serves both modes and follows the same pattern as ChapterDialog::send(): the draft is owned by
// the coroutine, and the dialog is checked before use after the wait.
QCoro::Task<> LessonDialog::send(LessonDraft draft)
{
    QPointer<LessonDialog> self(this);
    // Read before the wait, so choosing the failure text later needs no member of a dialog that
    // may be gone.
    const bool adding = lessonId_.isEmpty();
    try {
        if (adding)
            co_await TeacherApi::createLesson(courseId_, chapterId_, std::move(draft));
        else
            co_await TeacherApi::updateLesson(lessonId_, std::move(draft));
    } catch (...) {
        if (self)
            self->fail(adding ? QStringLiteral("Could not add lesson: ") : QStringLiteral("Could not update: "),
                       QStringLiteral("Your lesson"), std::current_exception());
        co_return;
    }
    if (self)
        self->succeed();
}

// Asks only, and sends no request: the caller has to do the removal when the dialog finishes with
// Accepted. Escape counts as Rejected, as in other QDialogs.
DeleteLessonDialog::DeleteLessonDialog(QWidget *page)
    : Sheet(400, page)
{
    setObjectName(QStringLiteral("deleteLessonDialog"));
    setWindowTitle(QStringLiteral("Delete Lesson?"));
    // Replaces the margins set by Sheet's constructor, which has already run.
    column()->setContentsMargins(24, 24, 24, 22);
    column()->addWidget(iconTile(QStringLiteral("delete_outline_rounded"), 48, 24, QColor(0xFEE2E2), red), 0,
                        Qt::AlignHCenter);
    column()->addSpacing(14);
    QLabel *title = plainLabel(QStringLiteral("Delete Lesson?"), Fonts::jakarta(16, QFont::Black), ink);
    title->setAlignment(Qt::AlignCenter);
    column()->addWidget(title);
    column()->addSpacing(8);
    QLabel *message = plainLabel(QStringLiteral("Are you sure you want to remove this lecture? This action cannot be undone."),
                                 Fonts::inter(12.5), grey);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    column()->addWidget(message);
    column()->addSpacing(22);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    QPushButton *cancel = cancelButton();
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel, 1);
    auto *remove = new BusyButton(QStringLiteral("Delete"), red, false);
    remove->setObjectName(QStringLiteral("dialogPrimary"));
    remove->setFixedHeight(46);
    remove->setMinimumWidth(0);
    // Keeps QDialog from choosing Delete as the button that Enter presses.
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(remove, 1);
    column()->addLayout(buttons);
}

} // namespace CurriculumDialogs
