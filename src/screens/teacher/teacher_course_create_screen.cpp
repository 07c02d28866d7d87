/*
 * Shows the form that creates a course or edits an existing one. The mediums and learning nodes
 * load first; the form is built when that load ends, even in failure, and later loads only refill
 * its drop-downs. The selections live in members such as mediumId_ and level_: a user's pick
 * writes them and showChoices draws the boxes back from them. Saving gathers the texts and
 * selections into Entries, has CourseFormRules check and convert them, adds the picked thumbnail
 * and sends the draft. Afterwards an edit closes the screen, while a create moves on to the
 * curriculum.
 */
#include "screens/teacher/teacher_course_create_screen.h"

#include "screens/teacher/teacher_course_create_rules.h"
#include "screens/teacher/teacher_course_curriculum_screen.h"
#include "utils/api_exception.h"
#include "services/register_api.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "widgets/async_view.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/centred_card_scroll.h"
#include "widgets/drop_down.h"
#include "widgets/file_picker.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/panel.h"
#include "widgets/service_text.h"
#include "widgets/spinner.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Rules = CourseFormRules;

namespace {

const QColor indigo(0x4338CA);
const QColor brandBlue(0x1754F7);
const QColor rose(0xE11D48);
const QColor slate(0x334155);
const QColor lineGrey(0xE2E8F0);
// Bare declarations without a selector: lineEdit and textArea each wrap them in a rule for their
// own widget type.
const QString editorStyle = QStringLiteral("background: transparent; color: #0F172A; border: none; padding: 0;");

// An input under its caption.
FormField *field(QWidget *editor, const QString &caption)
{
    FormField::Style look{InputLook{QColor(0xF8FAFC), QColor(0xFFF5F6), lineGrey, brandBlue, rose, 1.5, 1.5},
                         QMargins(14, 11, 14, 11), Fonts::inter(12, QFont::DemiBold), rose};
    auto *shown = new FormField(editor, look);
    shown->addCaption(caption, Fonts::inter(12, QFont::ExtraBold), slate, 8);
    shown->setCaption(caption);
    return shown;
}

// numeric only hints to an on-screen keyboard which keys to offer. No validator is set, so code
// that reads such a field must expect any text.
QLineEdit *lineEdit(const QString &name, const QString &hint, bool numeric = false)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setFrame(false);
    edit->setFont(Fonts::inter(13.5, QFont::Medium));
    edit->setPlaceholderText(hint);
    edit->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(editorStyle));
    if (numeric)
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return edit;
}

QPlainTextEdit *textArea(const QString &name, const QString &hint, int lines)
{
    auto *edit = new QPlainTextEdit;
    edit->setObjectName(name);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setFont(Fonts::inter(13.5, QFont::Medium));
    edit->setPlaceholderText(hint);
    edit->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(editorStyle));
    // Without this, Tab would type a tab character and keyboard users could not leave the box.
    edit->setTabChangesFocus(true);
    edit->document()->setDocumentMargin(0);
    // The height is fixed at the given number of lines plus 6 pixels: with a line spacing of 20, 3
    // lines give 66. Longer text scrolls inside the box.
    edit->setFixedHeight(QFontMetrics(edit->font()).lineSpacing() * lines + 6);
    return edit;
}

DropDown *dropDown(const QString &name)
{
    auto *box = new DropDown;
    box->setObjectName(name);
    box->setFont(Fonts::inter(13.5, QFont::Medium));
    // The width follows the minimum length set below and not the longest item, so a long category
    // path cannot widen the form. The open list cuts such items off at the right.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(6);
    box->view()->setTextElideMode(Qt::ElideRight);
    box->setStyleSheet(QStringLiteral("QComboBox { background: transparent; border: none; padding: 0; color: #0F172A; }"));
    return box;
}

// Two fields side by side from `from` pixels of their own width, else stacked.
QWidget *pair(QWidget *first, QWidget *second, int from)
{
    auto *holder = new QWidget;
    auto *layout = new BreakpointLayout(BreakpointLayout::sideBySideFrom(from, 2, 12, 18), holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(second);
    return holder;
}

// What the medium and category drop-downs offer; nothing when they could not load.
struct FormChoices
{
    QList<MediumOption> mediums;
    QList<LearningNodeOption> nodes;
};
using ChoicesView = AsyncView<std::optional<FormChoices>>;

// The requests run one after the other, and a failure in either drops both results. Because the
// failure becomes an empty value and is not thrown, the view receives it like any finished load
// and still builds the form.
QCoro::Task<std::optional<FormChoices>> loadChoices()
{
    try {
        FormChoices choices;
        choices.mediums = co_await RegisterApi::mediums();
        choices.nodes = co_await TeacherApi::learningNodes();
        co_return choices;
    } catch (...) {
        // The form still opens; a save then reports the missing medium.
        co_return std::nullopt;
    }
}

QWidget *loadingLook()
{
    auto *spinner = new QWidget;
    spinner->setObjectName(QStringLiteral("courseFormLoading"));
    auto *centre = new QVBoxLayout(spinner);
    centre->addWidget(new Spinner(indigo), 0, Qt::AlignCenter);
    return spinner;
}

void fill(DropDown *box, const QStringList &items, const QString &value)
{
    // Clearing and refilling move the current index along the way; the blocker keeps those steps
    // from being signalled.
    QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    // A value missing from the items gives -1, which leaves nothing selected. showChoices avoids
    // that by passing the result of shownChoice.
    box->setCurrentIndex(int(items.indexOf(value)));
}

} // namespace

TeacherCourseCreateScreen::TeacherCourseCreateScreen(std::optional<Course> course, QWidget *parent)
    : QWidget(parent)
    , course_(std::move(course))
{
    setObjectName(QStringLiteral("TeacherCourseCreateScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(isEdit() ? QStringLiteral("Edit Course") : QStringLiteral("Create Course")));
    // Shared by the first load and by reloads. A failed load leaves the earlier lists and
    // selection alone, but the boxes are still drawn, since level and language do not depend on
    // the service.
    const auto take = [this](const std::optional<FormChoices> &loaded) {
        if (loaded)
            adoptChoices(loaded->mediums, loaded->nodes);
        showChoices();
    };
    auto *choices = new ChoicesView(&loadChoices, [this, take](const std::optional<FormChoices> &loaded, const auto &) {
        // The form is built and prefilled only while there is none, so being asked for the content
        // again does not wipe what was typed.
        if (!form_) {
            form_ = buildForm();
            // Prefill has to run after buildForm, which creates the fields, and before take, whose
            // showChoices reads the level and language set here.
            if (course_)
                prefill(*course_);
        }
        take(loaded);
        return form_.data();
    });
    // A reload fills the drop-downs of the form shown, so what was typed stays.
    choices->setUpdate([take](QWidget *, const std::optional<FormChoices> &loaded) {
        take(loaded);
        return true;
    });
    choices->setLoadingLook(&loadingLook);
    choices_ = choices;
    layout->addWidget(choices, 1);
}

bool TeacherCourseCreateScreen::isLoading() const
{
    return choices_->isBusy();
}

// Covers only what the loaded course can show. Demo video, description and syllabus stay empty,
// and the draft of an edit leaves empty ones out, so the stored texts survive. The medium is not
// set here either: adoptChoices picks one to show, and an edit does not send it unless the teacher
// chooses.
void TeacherCourseCreateScreen::prefill(const Course &course)
{
    titleCtrl_->setText(course.title);
    subtitleCtrl_->setText(course.subtitle);
    priceCtrl_->setText(Rules::wholeAmount(course.price));
    discountPriceCtrl_->setText(course.discountPrice ? Rules::wholeAmount(*course.discountPrice) : QString());
    // Goes in unchanged, because submit compares the field with this same text to tell whether the
    // picture address was edited.
    thumbnailUrlCtrl_->setText(course.thumbnailUrl);
    // A blank level or language gets a default here, so the drop-down has a value to show and the
    // draft has one to send.
    level_ = Rules::trimmedOr(course.level, QStringLiteral("Beginner"));
    language_ = Rules::trimmedOr(course.language, QStringLiteral("Hindi"));
    durationCtrl_->setText(Rules::durationDigits(course.durationText));
}

// Creates the inputs and keeps pointers to them in members, so it must run before prefill,
// showChoices or submit touches them. The drop-downs are left empty for showChoices to fill.
QWidget *TeacherCourseCreateScreen::buildForm()
{
    auto *card = new Panel(PanelLook{Qt::white, lineGrey, 18}, QMargins(22, 22, 22, 24));
    card->setObjectName(QStringLiteral("courseForm"));
    card->setMaximumWidth(860);
    QVBoxLayout *column = card->column();
    column->setSpacing(18);

    titleCtrl_ = lineEdit(QStringLiteral("courseTitle"), QStringLiteral("e.g. Physics for NEET & JEE"));
    column->addWidget(field(titleCtrl_, QStringLiteral("Course Title *")));
    subtitleCtrl_ = lineEdit(QStringLiteral("courseSubtitle"), QStringLiteral("Short one-line description"));
    column->addWidget(field(subtitleCtrl_, QStringLiteral("Subtitle")));

    medium_ = dropDown(QStringLiteral("courseMedium"));
    // activated fires only when the user picks an item, not when code sets the index. Refilling
    // the box therefore never passes for a choice of medium.
    connect(medium_, &QComboBox::activated, this, &TeacherCourseCreateScreen::chooseMedium);
    column->addWidget(field(medium_, QStringLiteral("Medium *")));
    category_ = dropDown(QStringLiteral("courseCategory"));
    // Shown while the current index is -1, which is how showChoices draws a course without a
    // category.
    category_->setPlaceholderText(QStringLiteral("Optional — pick where this course belongs"));
    connect(category_, &QComboBox::activated, this, [this](int index) {
        learningNodeId_ = category_->itemData(index).toString();
    });
    column->addWidget(field(category_, QStringLiteral("Category (Learning Path)")));

    priceCtrl_ = lineEdit(QStringLiteral("coursePrice"), QStringLiteral("2999"), true);
    discountPriceCtrl_ = lineEdit(QStringLiteral("courseDiscountPrice"), QStringLiteral("1999"), true);
    column->addWidget(pair(field(priceCtrl_, QStringLiteral("Price (₹) *")),
                           field(discountPriceCtrl_, QStringLiteral("Discount Price (₹)")), 360));

    levelBox_ = dropDown(QStringLiteral("courseLevel"));
    // The item's text is itself the value that gets sent, so these two boxes carry no item data,
    // unlike medium and category.
    connect(levelBox_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            level_ = levelBox_->itemText(index);
    });
    languageBox_ = dropDown(QStringLiteral("courseLanguage"));
    connect(languageBox_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            language_ = languageBox_->itemText(index);
    });
    column->addWidget(pair(field(levelBox_, QStringLiteral("Level")), field(languageBox_, QStringLiteral("Language")), 460));

    durationCtrl_ = lineEdit(QStringLiteral("courseDuration"), QStringLiteral("40"), true);
    column->addWidget(field(durationCtrl_, QStringLiteral("Duration (hours)")));
    demoVideoCtrl_ = lineEdit(QStringLiteral("courseDemoVideo"), QStringLiteral("https://www.youtube.com/watch?v=..."));
    column->addWidget(field(demoVideoCtrl_, QStringLiteral("Demo Video URL")));

    thumbnailUrlCtrl_ = lineEdit(QStringLiteral("courseThumbnailUrl"), QStringLiteral("Image URL (or upload below)"));
    // A layout of its own holds the address field, the upload panel and the refusal text closer
    // together, at 10 pixels instead of the column's 18.
    auto *thumbnail = new QVBoxLayout;
    thumbnail->setSpacing(10);
    thumbnail->addWidget(field(thumbnailUrlCtrl_, QStringLiteral("Thumbnail")));
    column->addLayout(thumbnail);
    upload_ = new ClickPanel(PanelLook{QColor(0xF8FAFC), QColor(0xCBD5E1), 14}, QMargins(12, 10, 12, 10));
    upload_->setObjectName(QStringLiteral("courseThumbnailUpload"));
    upload_->setFixedHeight(100);
    upload_->column()->addStretch(1);
    upload_->column()->addWidget(iconLabel(QStringLiteral("cloud_upload_outlined"), 30, QColor(0x64748B)), 0, Qt::AlignHCenter);
    upload_->column()->addSpacing(6);
    uploadText_ = plainLabel(QStringLiteral("Tap to upload thumbnail image"), Fonts::inter(12.5, QFont::DemiBold), QColor(0x475569));
    uploadText_->setObjectName(QStringLiteral("courseThumbnailFile"));
    uploadText_->setAlignment(Qt::AlignCenter);
    upload_->column()->addWidget(uploadText_, 0, Qt::AlignHCenter);
    upload_->column()->addStretch(1);
    // The panel's text sits in a separate label, so the button needs the name set for screen
    // readers. pickThumbnail changes both together.
    upload_->setAccessibleName(uploadText_->text());
    // The returned task is dropped, but a QCoro task starts at once and runs on without its
    // handle. The coroutine must therefore watch for itself whether the screen still exists.
    connect(upload_, &QAbstractButton::clicked, this, [this] { pickThumbnail(); });
    thumbnail->addWidget(upload_);
    // pickThumbnail finds this label by its object name, so the two strings must stay the same.
    thumbnail->addWidget(pickRefusalLabel(QStringLiteral("courseThumbnailError"), Fonts::inter(12, QFont::DemiBold), rose));

    syllabusCtrl_ = textArea(QStringLiteral("courseSyllabus"), QStringLiteral("Key units/topics covered"), 3);
    column->addWidget(field(syllabusCtrl_, QStringLiteral("Syllabus Overview")));
    descriptionCtrl_ = textArea(QStringLiteral("courseDescription"), QStringLiteral("Detailed course description"), 5);
    column->addWidget(field(descriptionCtrl_, QStringLiteral("Full Description")));

    column->addSpacing(4);
    save_ = new BusyButton(isEdit() ? QStringLiteral("Save Changes") : QStringLiteral("Create & Continue to Curriculum"),
                           indigo, false);
    save_->setObjectName(QStringLiteral("courseSave"));
    connect(save_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(save_);
    if (!isEdit()) {
        auto *note = new Panel(PanelLook{QColor(0xFFFBEB), QColor(0xFDE68A), 12}, QMargins(14, 11, 14, 11));
        note->setObjectName(QStringLiteral("courseApprovalNote"));
        note->column()->addWidget(wrappedLabel(QStringLiteral("New courses are submitted for Admin approval before appearing to students."),
                                               Fonts::inter(12.5, QFont::DemiBold), QColor(0x92400E)));
        column->addWidget(note);
    }

    return centredCardScroll(card, QMargins(20, 20, 20, 28), QStringLiteral("courseFormScroll"));
}

// Draws all four drop-downs afresh from the members, after each load and after a change of medium.
// Apart from dropping a category that no longer fits, it leaves the selection as it is.
void TeacherCourseCreateScreen::showChoices()
{
    {
        QSignalBlocker quiet(medium_);
        medium_->clear();
        for (const MediumOption &medium : std::as_const(mediums_))
            medium_->addItem(medium.name, medium.id);
        // findData gives -1 for an id that is not listed; the first medium is then shown. With no
        // mediums at all the index stays -1 and the box is empty.
        int shown = mediumId_ ? medium_->findData(*mediumId_) : -1;
        if (shown < 0 && !mediums_.isEmpty())
            shown = 0;
        medium_->setCurrentIndex(shown);
    }
    // Without a medium this list is empty, so the check below also clears any category.
    const QList<LearningNodeOption> nodes = Rules::nodesOf(nodes_, mediumId_);
    // The category always belongs to the chosen medium.
    if (learningNodeId_ && std::none_of(nodes.begin(), nodes.end(), [this](const LearningNodeOption &node) {
            return node.id == *learningNodeId_;
        }))
        learningNodeId_.reset();
    {
        // The category was checked first, so an id that is still set is in the list and findData
        // finds it.
        QSignalBlocker quiet(category_);
        category_->clear();
        for (const LearningNodeOption &node : nodes)
            category_->addItem(node.fullPath, node.id);
        category_->setCurrentIndex(learningNodeId_ ? category_->findData(*learningNodeId_) : -1);
    }
    // A stored level outside the fixed choices stays selectable: "Class 10" is put in front of
    // "Undergraduate" and shownChoice then selects it.
    const QStringList levels = Rules::levels(level_);
    fill(levelBox_, levels, Rules::shownChoice(levels, level_));
    const QStringList languages = Rules::languages(language_);
    fill(languageBox_, languages, Rules::shownChoice(languages, language_));
}

// Marks the medium as chosen by the teacher, which is what lets the draft of an edit carry it.
// Picking the same medium again counts too, and clears the category likewise.
void TeacherCourseCreateScreen::chooseMedium(int index)
{
    if (index < 0)
        return;
    mediumId_ = medium_->itemData(index).toString();
    mediumChosen_ = true;
    learningNodeId_.reset();
    showChoices();
}

// Keeps the current medium if the new list still has it, else takes the first, or none when the
// list is empty. With mediums m1 and m2, a current m2 stays while an unset one becomes m1.
// mediumChosen_ is not touched, so a default taken here does not count as the teacher's choice.
void TeacherCourseCreateScreen::adoptChoices(QList<MediumOption> mediums, QList<LearningNodeOption> nodes)
{
    mediums_ = std::move(mediums);
    nodes_ = std::move(nodes);
    const bool known = mediumId_ && std::any_of(mediums_.begin(), mediums_.end(), [this](const MediumOption &medium) {
                           return medium.id == *mediumId_;
                       });
    if (!known)
        mediumId_ = mediums_.isEmpty() ? std::nullopt : std::optional<QString>(mediums_.first().id);
}

QCoro::Task<> TeacherCourseCreateScreen::pickThumbnail()
{
    // The screen may be destroyed while the dialog is open. Each path after the await checks this
    // pointer before it uses a member.
    QPointer<TeacherCourseCreateScreen> self(this);
    std::optional<PickedFile> picked;
    try {
        picked = co_await pickFile(QStringLiteral("thumbnail_file"), PickFileType::image, {}, this);
    } catch (const FileRefused &refused) {
        // A refused file is explained beside the upload panel, while other failures go to the
        // message bar. In both cases a file picked earlier stays in place.
        if (self)
            showPickRefusal(self, QStringLiteral("courseThumbnailError"), refused.text());
        co_return;
    } catch (...) {
        if (self)
            showMessage(self, errorText(std::current_exception()));
        co_return;
    }
    // A cancelled dialog keeps the earlier choice.
    if (!self || !picked)
        co_return;
    // A good pick removes the refusal that an earlier try may have left.
    showPickRefusal(this, QStringLiteral("courseThumbnailError"), std::nullopt);
    // Nothing is uploaded yet: the file waits here until submit puts it into the draft.
    thumbnailFile_ = std::move(picked);
    uploadText_->setText(thumbnailFile_->filename);
    upload_->setAccessibleName(thumbnailFile_->filename);
}

void TeacherCourseCreateScreen::showSaving()
{
    save_->setBusy(saving_);
}

QCoro::Task<> TeacherCourseCreateScreen::submit()
{
    // A second press during a save is ignored, which prevents creating the course twice. Before
    // the view has content the fields read below do not exist.
    if (saving_ || !choices_->content())
        co_return;
    Rules::Entries entries;
    entries.editing = isEdit();
    entries.mediumChosen = mediumChosen_;
    entries.mediumId = mediumId_;
    entries.learningNodeId = learningNodeId_;
    entries.title = titleCtrl_->text();
    entries.subtitle = subtitleCtrl_->text();
    entries.price = priceCtrl_->text();
    entries.discountPrice = discountPriceCtrl_->text();
    entries.durationHours = durationCtrl_->text();
    entries.level = level_;
    entries.language = language_;
    entries.demoVideoUrl = demoVideoCtrl_->text();
    entries.thumbnailUrl = thumbnailUrlCtrl_->text();
    // Any edit to the address, even a single added space, breaks this match, and the field's own
    // trimmed text is sent instead.
    if (course_ && entries.thumbnailUrl == course_->thumbnailUrl)
        entries.storedThumbnailUrl = course_->storedThumbnailUrl;
    entries.description = descriptionCtrl_->toPlainText();
    entries.syllabusOverview = syllabusCtrl_->toPlainText();
    // Checked before the button turns busy, so a missing entry costs no request. When the choices
    // could not load there is no medium, and a save of the untouched selection ends here.
    if (!Rules::complete(entries)) {
        showMessage(this, QStringLiteral("Title, price, and medium are required."));
        co_return;
    }
    // The guard lives in the coroutine's frame, so it spans the request and ends on every way out,
    // exceptions included.
    BusyGuard busy(this, saving_, [this] { showSaving(); });
    CourseDraft draft = Rules::draft(entries);
    // Entries holds only form values, so the picked file is added separately. It is empty when
    // none was picked.
    draft.thumbnail = thumbnailFile_;
    QPointer<TeacherCourseCreateScreen> self(this);
    try {
        Course saved;
        if (isEdit())
            saved = co_await TeacherApi::updateCourse(course_->id, std::move(draft));
        else
            saved = co_await TeacherApi::createCourse(std::move(draft));
        // The request may outlive the screen, in which case no member may be touched any more.
        if (!self)
            co_return;
        const QString done = isEdit() ? QStringLiteral("Course updated successfully.")
                                      : QStringLiteral("Course '") + ServiceText::isolated(saved.title) + QStringLiteral("' created! Now add your chapters.");
        showMessage(this, done, MessageOptions::colored(QColor(0x059669)));
        NavigationStack *stack = NavigationStack::containing(this);
        // The teacher may have opened another page during the save. Changing the stack then would
        // close that page and not this one.
        if (!stack || stack->top() != this)
            co_return;
        // The true value reports a change to the page below. A create swaps this screen for the
        // curriculum, so going back from there does not return to the filled form.
        if (isEdit())
            stack->pop(QVariant(true));
        else
            stack->replaceTop(new TeacherCourseCurriculumScreen(saved), QVariant(true));
    } catch (...) {
        if (!self)
            co_return;
        // Taken once inside the handler, so the message and the classification below judge the
        // same failure.
        const std::exception_ptr failure = std::current_exception();
        showMessage(this, WriteResults::message(failure, QStringLiteral("Could not save course: "), QStringLiteral("Your course")));
        // The form closes as if saved, so the list below is loaded again and
        // shows whether it was.
        NavigationStack *stack = NavigationStack::containing(this);
        // Only an unclear outcome closes the form, since saving again could create the course a
        // second time. After any other failure the form stays open with its entries, ready for
        // another try.
        if (WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough && stack && stack->top() == this)
            stack->pop(QVariant(true));
    }
}
