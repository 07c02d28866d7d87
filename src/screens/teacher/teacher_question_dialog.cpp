/*
 * Shows a modal window that adds a question to a test or edits an existing one, with four options
 * of which one is correct. The constructor fills the inputs from the question, or from an empty
 * form, and chosen_ then holds the correct option's index while the radios mirror it. save()
 * gathers the inputs into a form, has the rules check and convert it, and sends an update or an
 * addition. The dialog closes as accepted when the page should load the questions again. Meanwhile
 * it stays centred over the page's window and shrinks with it.
 */
#include "screens/teacher/teacher_question_dialog.h"

#include "screens/teacher/teacher_tests_rules.h"
#include "screens/teacher/teacher_tests_views.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/painted_button.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace Rules = TeacherTestsRules;
using namespace TeacherTestsViews;

namespace {

const QColor green(0x16A34A);
constexpr int maxWidth = 560;
constexpr int maxHeight = 640;
// What the window keeps in sight around the form on each side.
constexpr int windowMargin = 16;
// Only the declarations; each input wraps them in its own selector. The transparent background
// lets the FormField's fill show through, and that field supplies the frame and the padding.
const QString editorStyle = QStringLiteral("background: transparent; color: #0F172A; border: none; padding: 0;");

// The radio of one option: a ring, filled green while its option is the correct one.
class OptionRadio final : public PaintedButton
{
public:
    OptionRadio()
    {
        setCheckable(true);
        // Exclusive among buttons with the same parent. The four end up as children of the
        // scrolled content, so checking one unchecks the others, and a click cannot uncheck the
        // checked one.
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // As tall as the option's box beside it, so the ring stands level with it.
        setFixedSize(28, 46);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centred in the height: (46 - 18) / 2 puts the ring's top at 14, from x 5 to 23 in the
        // 28-pixel width.
        const QRectF ring(5, (height() - 18) / 2.0, 18, 18);
        painter.setPen(QPen(isChecked() ? green : QColor(0x94A3B8), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(green);
            // Four pixels less on each side turns the 18-pixel ring into a 10-pixel dot.
            painter.drawEllipse(ring.adjusted(4, 4, -4, -4));
        }
        // The ring grown by 4 on each side is 26 pixels across, so a radius of 13 makes the focus
        // mark a circle. It runs from x 1 to 27 and stays inside the widget.
        if (keyboardFocus())
            paintFocusRing(painter, ring.adjusted(-4, -4, 4, 4), 13, QColor(0x93C5FD));
    }
};

FormField *field(QWidget *editor, const QString &caption)
{
    FormField::Style look{InputLook{QColor(0xF8FAFC), QColor(0xFFF5F6), border, indigo, rose, 1.5, 1.5},
                         QMargins(12, 9, 12, 9), Fonts::inter(12, QFont::DemiBold), rose};
    auto *shown = new FormField(editor, look);
    shown->addCaption(caption, Fonts::inter(12, QFont::Bold), QColor(0x475569), 4);
    shown->setCaption(caption);
    return shown;
}

QLineEdit *lineInput(const QString &name, const QString &text, const QString &hint = QString())
{
    auto *input = new QLineEdit(text);
    input->setObjectName(name);
    input->setFrame(false);
    input->setFont(Fonts::inter(13.5, QFont::Medium));
    input->setPlaceholderText(hint);
    input->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(editorStyle));
    return input;
}

QPlainTextEdit *textInput(const QString &name, const QString &text, const QString &hint, int lines)
{
    auto *input = new QPlainTextEdit(text);
    input->setObjectName(name);
    input->setFrameShape(QFrame::NoFrame);
    input->setFont(Fonts::inter(13.5, QFont::Medium));
    input->setPlaceholderText(hint);
    input->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(editorStyle));
    // Tab moves on to the next input instead of typing a tab into the text.
    input->setTabChangesFocus(true);
    input->document()->setDocumentMargin(0);
    // Room for the given number of lines, measured with the font set above: at a line spacing of
    // 17, three lines give 3 * 17 + 6 = 57 pixels. Longer text scrolls inside.
    input->setFixedHeight(QFontMetrics(input->font()).lineSpacing() * lines + 6);
    return input;
}

} // namespace

TeacherQuestionDialog::TeacherQuestionDialog(QString testId, std::optional<TestQuestionModel> existing, QWidget *page)
    : QDialog(page)
    , testId_(std::move(testId))
    , existing_(std::move(existing))
    , page_(page)
{
    setObjectName(QStringLiteral("questionDialog"));
    // Tests the member, because the parameter of the same purpose has already been moved from.
    const QString title = existing_ ? QStringLiteral("Edit Question") : QStringLiteral("Add Question");
    setWindowTitle(title);
    setModal(true);
    // The dialog deletes itself once closed, which is why save() watches it with a QPointer across
    // its request.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(maxWidth, maxHeight);
    // It follows the window it stands over.
    if (page_)
        page_->window()->installEventFilter(this);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    const Rules::QuestionForm start = existing_ ? Rules::questionFormFor(*existing_) : Rules::QuestionForm();
    // Set before the loop below, which checks the radio whose index equals it. A new question
    // takes the default form's index.
    chosen_ = start.correctIndex;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 18, 0, 14);
    outer->setSpacing(10);
    QLabel *heading = plainLabel(title, Fonts::inter(18, QFont::ExtraBold), ink);
    heading->setObjectName(QStringLiteral("questionDialogTitle"));
    heading->setContentsMargins(24, 0, 24, 0);
    outer->addWidget(heading);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 4, 24, 4);
    column->setSpacing(12);
    question_ = textInput(QStringLiteral("questionText"), start.question, QStringLiteral("Enter question text here"), 3);
    column->addWidget(field(question_, QStringLiteral("Question Text")));
    column->addWidget(plainLabel(QStringLiteral("Options (choose correct answer):"), Fonts::inter(13, QFont::Bold), slate));
    for (int i = 0; i < 4; ++i) {
        const QString letter = QChar(u'A' + i);
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        auto *radio = new OptionRadio;
        radio->setObjectName(QStringLiteral("optionRadio"));
        radio->setAccessibleName(QStringLiteral("Option ") + letter + QStringLiteral(" is correct"));
        radio->setChecked(i == chosen_);
        // Connected to clicked, not toggled, so the setChecked() calls here and in choose() do not
        // come back into choose().
        connect(radio, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        radios_[size_t(i)] = radio;
        // Level with the option's box, under its caption.
        row->addWidget(radio, 0, Qt::AlignBottom);
        QLineEdit *option = lineInput(QStringLiteral("optionInput"), start.options[size_t(i)]);
        options_[size_t(i)] = option;
        row->addWidget(field(option, QStringLiteral("Option ") + letter), 1);
        column->addLayout(row);
    }
    marks_ = lineInput(QStringLiteral("questionMarks"), start.marks, QStringLiteral("e.g. 4"));
    // A hint to on-screen keyboards only; the text still reaches the rules as typed.
    marks_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(field(marks_, QStringLiteral("Marks")));
    explanation_ = textInput(QStringLiteral("questionExplanation"), start.explanation,
                             QStringLiteral("Explain why this answer is correct"), 2);
    column->addWidget(field(explanation_, QStringLiteral("Explanation (optional)")));
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content take the viewport's width, so with the horizontal bar off the inputs narrow
    // with the dialog. The buttons are outside the scroll area and stay in sight.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which turns the content's background filling on.
    content->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(24, 0, 24, 0);
    actions->addStretch(1);
    cancel_ = textButton(QString(), QStringLiteral("Cancel"), grey);
    cancel_->setObjectName(QStringLiteral("questionCancel"));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(cancel_);
    save_ = filledButton(QString(), QStringLiteral("Save Question"), indigo, 40);
    save_->setObjectName(QStringLiteral("questionSave"));
    // Enter in a one-line input presses this button; in the question and explanation it starts a
    // new line.
    save_->setDefault(true);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    actions->addWidget(save_);
    outer->addLayout(actions);
}

void TeacherQuestionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The size set in the constructor ignores the window, so the fit is made each time the dialog
    // is shown.
    fitToWindow();
}

bool TeacherQuestionDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden dialog is skipped because showEvent() fits it anyway. The event is only observed
    // and goes on to the window as usual.
    if (page_ && watched == page_->window() && event->type() == QEvent::Resize && isVisible())
        fitToWindow();
    return QDialog::eventFilter(watched, event);
}

void TeacherQuestionDialog::fitToWindow()
{
    const QWidget *window = page_ ? page_->window() : nullptr;
    // Without a page there is nothing to centre on, and move() takes screen coordinates only while
    // the dialog is a window of its own.
    if (!window || window == this || !isWindow())
        return;
    const QSize room = window->size() - QSize(2 * windowMargin, 2 * windowMargin);
    // A window of 1000 by 600 leaves 968 by 568, so the dialog becomes 560 by 568 and sits 220
    // from the left and 16 from the top. The minimum of 200 by 240 is applied last and wins even
    // when the window is smaller.
    const QSize size(std::max(200, std::min(maxWidth, room.width())), std::max(240, std::min(maxHeight, room.height())));
    resize(size);
    move(window->mapToGlobal(QPoint((window->width() - size.width()) / 2, (window->height() - size.height()) / 2)));
}

void TeacherQuestionDialog::choose(int index)
{
    // save() reads this index and not the radios, so both are updated together here.
    chosen_ = index;
    for (int i = 0; i < 4; ++i)
        radios_[size_t(i)]->setChecked(i == index);
}

QCoro::Task<> TeacherQuestionDialog::save()
{
    Rules::QuestionForm form;
    form.question = question_->toPlainText();
    for (size_t i = 0; i < 4; ++i)
        form.options[i] = options_[i]->text();
    form.marks = marks_->text();
    form.explanation = explanation_->toPlainText();
    form.correctIndex = chosen_;
    // The page may be gone by now; the dialog then carries the message itself.
    const QWidget *shownOn = page_ ? page_.data() : static_cast<QWidget *>(this);
    if (!Rules::questionComplete(form)) {
        showMessage(shownOn, QStringLiteral("Please fill in the question and all four options."));
        co_return;
    }
    // A local of the coroutine, so it stays unchanged during the request even if the user goes on
    // typing.
    const TestQuestionDraft draft = Rules::questionDraftOf(form);
    QPointer<TeacherQuestionDialog> self(this);
    try {
        if (existing_)
            co_await TeacherApi::updateQuestion(testId_, existing_->id, draft);
        else
            co_await TeacherApi::addQuestion(testId_, draft);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // Closed while waiting: the dialog may be deleted already, or hidden and about to be. The
        // failure is then dropped without a message.
        if (!self || !self->isVisible())
            co_return;
        // Shown on the page if it still exists, since accept() below can delete the dialog. After
        // other failures the dialog stays open with its text for another try.
        showMessage(self->page_ ? self->page_.data() : static_cast<QWidget *>(self),
                    WriteResults::message(failure, QStringLiteral("Could not save: "), QStringLiteral("Your question")));
        // Closed as if saved, the questions are loaded again and show
        // whether it was.
        if (WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough)
            self->accept();
        co_return;
    }
    // The same test on success keeps accept() from running on a dialog the user has cancelled in
    // the meantime.
    if (self && self->isVisible())
        self->accept();
}
