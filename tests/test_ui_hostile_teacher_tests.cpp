// The teacher's test pages when the service answers badly: the list's load,
// its publish toggle, the test form's save and the question editor's load
// each show their own text for every fault, keep what the teacher had, and
// go through once a healthy reply comes.

#include "hostile_replies.h"
#include "teacher_destination_harness.h"
#include "test_support.h"

#include "screens/teacher/teacher_shell.h"
#include "screens/teacher/teacher_test_card.h"
#include "screens/teacher/teacher_test_create_screen.h"
#include "screens/teacher/teacher_test_questions_screen.h"
#include "screens/teacher/teacher_question_dialog.h"
#include "screens/teacher/teacher_tests_screen.h"
#include "screens/teacher/teacher_tests_views.h"
#include "widgets/adaptive_shell.h"
#include "widgets/busy_button.h"
#include "widgets/card_grid.h"
#include "widgets/display_text.h"
#include "widgets/failure_text.h"
#include "widgets/limited_text.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Hostile::Fault;

namespace {

// One draft test, which gives the list a single card and the menu tests a card at index 0 with id
// 501.
const QByteArray healthyList = R"({"tests":[{"id":501,"title":"Kinematics","status":"draft"}],"stats":{"all_count":1}})";
const QString anyText = QString(QChar(0x2026));

// The error's own text after the prefix; `emptyFails` when an empty or
// stray reply lacks the object the operation needs. A write, named `what`,
// whose connection dropped may have gone through.
QString textFor(Fault fault, const QString &prefix, bool emptyFails, const QString &what = QString())
{
    // A null result means that no error is expected, and the tests branch on isNull(). With the
    // prefix "Could not save: ", a bare server error gives that prefix and the status fallback,
    // while a dropped write named "Your question" gives the may-have-gone-through text without it.
    // An empty `what` marks a load, whose dropped connection is a plain failure.
    switch (fault) {
    case Fault::serverMessage: return prefix + Hostile::serviceMessage;
    case Fault::serverBare: return prefix + Hostile::statusFallback;
    case Fault::emptyBody:
    case Fault::listBody: return emptyFails ? prefix + anyText : QString();
    case Fault::wrongKinds: return prefix + anyText;
    case Fault::hang: return prefix + Hostile::timeoutText;
    case Fault::dropped: return what.isEmpty() ? prefix + Hostile::droppedText : Hostile::mayHaveGoneThrough(what);
    }
    return QString();
}

struct Window
{
    NavigationStack stack;

    // The stack is shown and exposed before a page is pushed, so the clicks and visibility checks
    // of the tests work on a real window.
    Window()
    {
        stack.resize(1100, 900);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }
    QString message() const { return MessageBar::containing(&stack)->text(); }
};

template<typename T>
T *shownDialog()
{
    // The dialogs are windows of their own and are looked for among the top-level widgets. Hidden
    // ones are passed over, so a dialog that has closed but is not yet deleted counts as gone; the
    // tests use null to mean closed.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<T *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The questions of test 601 over a page standing for the list, once loaded.
TeacherTestQuestionsScreen *openQuestions(Window &window)
{
    // The reply for the questions has to be scripted before this call, since it waits for the load
    // to end. It gives null when the load does not succeed in time, so the callers check the
    // pointer before they look for the list.
    window.stack.push(new QWidget);
    auto *screen = new TeacherTestQuestionsScreen(TestModel::fromJson(*Json::parseObject(R"({"id":601,"title":"T"})")));
    window.stack.push(screen);
    // The limit is the flood's, as one caller loads a hundred thousand questions. A plain wait is
    // used because a checking macro cannot return from a function that gives back a pointer.
    if (!QTest::qWaitFor([screen] { return screen->asyncView()->phase() == AsyncViewBase::Phase::loaded; }, Hostile::floodMs))
        return nullptr;
    return screen;
}

} // namespace

class TestUiHostileTeacherTests : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileTeacherTests()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    void listLoad_data()
    {
        // No operation is named, because nothing is written: a dropped load is a plain failure
        // with the prefix. Empty and list bodies give null, which the test reads as an empty list.
        Hostile::addRows([](Fault fault) { return textFor(fault, u"Failed to load tests: "_s, false); });
    }
    void listLoad()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        Hostile::script(*service, "GET", u"/teacher/tests"_s, fault, R"({"tests":[{"id":1,"title":5}],"stats":{"all_count":"x"}})");
        TeacherDestination<TeacherTestsScreen> page;
        page.open(TeacherTab::tests, QSize(1100, 900));
        // The screen may not exist at the first poll, so it is tested before its loading state.
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() && !page.screen()->loading(), 20000);
        TeacherTestsScreen *screen = page.screen();
        // Looked up after the load has ended. A null label means that the page did not fail, which
        // is what the empty rows require.
        auto *failure = screen->findChild<QLabel *>(u"failureText"_s);
        if (expected.isNull()) {
            QVERIFY(!failure);
            QCOMPARE(screen->findChild<QLabel *>(u"emptyTitle"_s)->text(), u"No Tests Found"_s);
            return;
        }
        QVERIFY(failure);
        QVERIFY2(Hostile::matches(failure->text(), expected), qPrintable(failure->text()));
        service->onJson("GET", u"/teacher/tests"_s, 200, healthyList);
        QTest::mouseClick(screen->findChild<QPushButton *>(u"retryButton"_s), Qt::LeftButton);
        // A failed page has no grid, so its existence is tested before its count.
        QTRY_VERIFY(screen->grid() && screen->grid()->count() == 1);
    }

    // A far bigger account than any seen: the page shows at once, the grid
    // stays within the window, few cards live, and the last one opens.
    void aHundredThousandTests()
    {
        QByteArray json = "{\"tests\":[";
        for (int i = 0; i < 100000; ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            // The byte array in front makes the whole chain join bytes; adding two plain literals
            // would not compile. The comma stands before each item but the first.
            json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"title\":\"Test " + n
                + "\",\"subject\":\"Physics\",\"status\":\"running\",\"total_questions\":5,\"total_marks\":20}";
        }
        json += "],\"stats\":{\"all_count\":100000}}";
        service->onJson("GET", u"/teacher/tests"_s, 200, json);
        TeacherDestination<TeacherTestsScreen> page;
        page.open(TeacherTab::tests, QSize(1100, 900));
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() && page.screen()->grid(), Hostile::floodMs);
        CardGrid *grid = page.screen()->grid();
        QCOMPARE(grid->count(), 100000);
        QVERIFY(grid->height() <= page.stack.height());
        // The first card is looked at without asking for it: it must have been made by showing the
        // page.
        auto *first = qobject_cast<TeacherTestCard *>(grid->cardAt(0));
        QVERIFY(first);
        QCOMPARE(first->findChild<LimitedText *>(u"testTitle"_s)->text(), u"Test 1"_s);
        QCOMPARE(first->test().id, u"1"_s);
        // Cards are made as needed, so the one at index 99999 is asked for explicitly. It is
        // number 100000, as the ids start at 1, and the check below shows that it was also brought
        // into view.
        auto *last = qobject_cast<TeacherTestCard *>(grid->ensureCard(99999));
        QVERIFY(last);
        QCOMPARE(last->test().title, u"Test 100000"_s);
        QVERIFY(grid->viewport()->rect().contains(last->geometry()));
        // The wait allows for cards that are released a little after the jump to the end. The
        // limit of 200 stands against 100000 tests.
        QTRY_VERIFY(page.frame->findChildren<TeacherTestCard *>().size() <= 200);
        QVERIFY(grid->height() <= page.stack.height());
        auto *results = last->findChild<QPushButton *>(u"testResultsButton"_s);
        QTRY_VERIFY(results->isVisible());
        QTest::mouseClick(results, Qt::LeftButton);
        // The list is the first page of the stack and the results page the second.
        QTRY_COMPARE(page.stack.depth(), 2);
    }

    // A card's menu action on a draft test, as the teacher chooses it (a
    // delete once confirmed): where it went through, or may have, the list
    // loads again; where it failed, the list keeps its cards.
    void cardAction_data()
    {
        // Two menu actions are crossed with the faults. Each row brings its own method, path and
        // wrong-kinds body, so cardAction() can run both without knowing which it has, apart from
        // the delete's confirmation.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("wrongKinds");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("expected");
        for (Fault fault : Hostile::allFaults()) {
            // Nothing of the reply is read: a 2xx without the test still toggled it.
            QTest::addRow("publish: %s", Hostile::name(fault))
                << u"toggle_publish"_s << QByteArray("POST") << u"/teacher/tests/501/toggle-publish"_s
                << QByteArray(R"({"test":{"id":501,"title":5}})") << fault
                << textFor(fault, QString(), false, u"The publishing change"_s);
        }
        for (Fault fault : Hostile::allFaults()) {
            // A delete reads nothing of its reply: an empty or stray one is a success.
            QTest::addRow("delete: %s", Hostile::name(fault))
                << u"delete"_s << QByteArray("DELETE") << u"/teacher/tests/501"_s << QByteArray(R"({"message":5})") << fault
                << (fault == Fault::wrongKinds ? QString() : textFor(fault, QString(), false, u"The deletion"_s));
        }
    }
    void cardAction()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, wrongKinds);
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        service->onJson("GET", u"/teacher/tests"_s, 200, healthyList);
        Hostile::script(*service, method, path, fault, wrongKinds);
        TeacherDestination<TeacherTestsScreen> page;
        page.open(TeacherTab::tests, QSize(1100, 900));
        QTRY_VERIFY(page.screen() && page.screen()->grid());
        TeacherTestsScreen *screen = page.screen();
        // The card is asked for by index so that it exists even if the grid has not made it yet.
        auto *card = qobject_cast<TeacherTestCard *>(screen->grid()->ensureCard(0));
        QAction *entry = nullptr;
        // The entry is found by the data it carries and not by its label, so a change of wording
        // does not break the test.
        for (QAction *each : card->menu()->actions()) {
            if (each->data().toString() == action)
                entry = each;
        }
        QVERIFY2(entry, qPrintable(action));
        // Triggered directly, without opening the menu, which would otherwise take over the input.
        entry->trigger();
        // A delete sends nothing until it is confirmed, so the dialog has to be waited for and
        // accepted; the publish toggle has no such step.
        if (action == u"delete"_s) {
            QTRY_VERIFY(shownDialog<TeacherTestsViews::ConfirmDialog>());
            QTest::mouseClick(shownDialog<TeacherTestsViews::ConfirmDialog>()->confirmButton(), Qt::LeftButton);
        }
        // Counts the GET requests whatever their path. Opening the page makes one and a reload
        // makes two, so a page that started to load something else would change these numbers.
        const auto loads = [this] {
            return service->count([](const RecordedRequest &request) { return request.method == "GET"; });
        };
        if (expected.isNull()) {
            // A success is silent: the reload is its sign, and no message may appear beside it.
            QTRY_COMPARE(loads(), 2);
            QCOMPARE(page.message(), QString());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!page.message().isEmpty(), 20000);
        QVERIFY2(Hostile::matches(page.message(), expected), qPrintable(page.message()));
        if (fault == Fault::dropped) {
            // It may have gone through: the list loads again to show it.
            QTRY_COMPARE(loads(), 2);
            return;
        }
        // The list was not reloaded and still shows its cards.
        QCOMPARE(loads(), 1);
        QVERIFY(screen->grid());
    }

    void questionSave_data()
    {
        // Nothing of the reply is read: any 2xx is a success.
        Hostile::addRows([](Fault fault) {
            return fault == Fault::wrongKinds ? QString() : textFor(fault, u"Could not save: "_s, false, u"Your question"_s);
        });
    }
    void questionSave()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        // The editor starts without questions, so the dialog is reached through the add button.
        service->onJson("GET", u"/teacher/tests/601/questions"_s, 200, R"({"test":{"questions":[]}})");
        Hostile::script(*service, "POST", u"/teacher/tests/601/questions"_s, fault, R"({"message":5})");
        Window window;
        window.stack.push(new QWidget);
        auto *screen = new TeacherTestQuestionsScreen(TestModel::fromJson(*Json::parseObject(R"({"id":601,"title":"T"})")));
        window.stack.push(screen);
        QTRY_COMPARE(screen->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        QTest::mouseClick(screen->findChild<QPushButton *>(u"addQuestion"_s), Qt::LeftButton);
        QTRY_VERIFY(shownDialog<TeacherQuestionDialog>());
        TeacherQuestionDialog *dialog = shownDialog<TeacherQuestionDialog>();
        dialog->questionInput()->setPlainText(u"Unit of force?"_s);
        // The loop fills the four options with "Option 1" to "Option 4", so the form is complete
        // and the save reaches the service.
        for (int i = 0; i < 4; ++i)
            dialog->optionInput(i)->setText(u"Option %1"_s.arg(i + 1));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // After a success the dialog must close and the page below must come to rest in the loaded
        // phase.
        if (expected.isNull()) {
            QTRY_VERIFY(!shownDialog<TeacherQuestionDialog>());
            QTRY_COMPARE(screen->asyncView()->phase(), AsyncViewBase::Phase::loaded);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!window.message().isEmpty(), 20000);
        QVERIFY2(Hostile::matches(window.message(), expected), qPrintable(window.message()));
        if (fault == Fault::dropped) {
            // It may have gone through: the dialog closes as if saved, and
            // the questions load again to show whether it did.
            QTRY_VERIFY(!shownDialog<TeacherQuestionDialog>());
            QVERIFY(settle());
            // Two loads are the opening one and the one after the dialog closed. A single POST
            // shows that the unanswered save was not repeated, which could have stored the
            // question twice.
            QCOMPARE(service->count("GET", u"/teacher/tests/601/questions"_s), 2);
            QCOMPARE(service->count("POST", u"/teacher/tests/601/questions"_s), 1);
            return;
        }
        // The pointers are compared because a new dialog in place of the old one would also be
        // visible, but without the teacher's entries.
        QVERIFY2(shownDialog<TeacherQuestionDialog>() == dialog, "the dialog stays open with its entries");
        QCOMPARE(dialog->optionInput(3)->text(), u"Option 4"_s);
        MessageBar::containing(&window.stack)->dismiss();
        // An empty object is enough for the second try, since the status alone decides.
        service->onJson("POST", u"/teacher/tests/601/questions"_s, 200, "{}");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!shownDialog<TeacherQuestionDialog>());
    }

    void formSave_data()
    {
        // An empty or stray reply fails here, unlike in the question's save, because the form
        // needs the created test to go on to its questions. No row expects a null text, so
        // formSave() has no branch for an immediate success.
        Hostile::addRows([](Fault fault) { return textFor(fault, u"Could not save test: "_s, true, u"Your test"_s); });
    }
    void formSave()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        // The form loads the courses when it opens, so this reply must be there for the wait on
        // loadingCourses() to end.
        service->onJson("GET", u"/teacher/courses"_s, 200, R"({"courses":[]})");
        Hostile::script(*service, "POST", u"/teacher/tests"_s, fault, R"({"test":{"id":[1],"title":5}})");
        Window window;
        window.stack.push(new QWidget);
        auto *form = new TeacherTestCreateScreen();
        window.stack.push(form);
        QTRY_VERIFY(!form->loadingCourses());
        // The title is typed only once the courses are in, so the form is not still being set up
        // when the keys arrive.
        QTest::keyClicks(form->findChild<QLineEdit *>(u"testFormTitle"_s), u"Unit 5"_s);
        QTest::mouseClick(form->findChild<BusyButton *>(u"testFormSave"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window.message().isEmpty(), 20000);
        QVERIFY2(Hostile::matches(window.message(), expected), qPrintable(window.message()));
        if (fault == Fault::dropped) {
            // It may have gone through: the form closes as if saved, for the
            // list below to load again.
            QTRY_COMPARE(window.stack.depth(), 1);
            QVERIFY(settle());
            QCOMPARE(service->count("POST", u"/teacher/tests"_s), 1);
            return;
        }
        // The form is still on top and idle with its title, so the teacher can press save again
        // without typing anything anew.
        QCOMPARE(window.stack.top(), form);
        QVERIFY(!form->saving());
        QCOMPARE(form->findChild<QLineEdit *>(u"testFormTitle"_s)->text(), u"Unit 5"_s);
        MessageBar::containing(&window.stack)->dismiss();
        // The id 9 of the created test leads to the questions path scripted on the next line. Both
        // replies are set before the click, as the second page opens right after the save.
        service->onJson("POST", u"/teacher/tests"_s, 200, R"({"test":{"id":9,"title":"Unit 5"}})");
        service->onJson("GET", u"/teacher/tests/9/questions"_s, 200, R"({"test":{"id":9}})");
        QTest::mouseClick(form->findChild<BusyButton *>(u"testFormSave"_s), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<TeacherTestQuestionsScreen *>(window.stack.top()));
    }

    // A test of a hundred thousand questions: few cards live, and the first
    // and the last question each open in the form from their menu.
    void aHundredThousandQuestions()
    {
        constexpr int count = 100000;
        QByteArray json = "{\"test\":{\"id\":601,\"questions\":[";
        for (int i = 0; i < count; ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            // Item i is "Question i + 1" with the same id, so index 0 holds "Question 1" and index
            // 99999 holds "Question 100000".
            json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"question_text\":\"Question " + n
                    + "\",\"options\":[\"Newton\",\"Joule\",\"Watt\",\"Pascal\"],\"correct_index\":0,\"marks\":4}";
        }
        json += "]}}";
        service->onJson("GET", u"/teacher/tests/601/questions"_s, 200, json);
        Window window;
        TeacherTestQuestionsScreen *screen = openQuestions(window);
        auto *list = screen ? screen->findChild<CardGrid *>(u"questionsScroll"_s) : nullptr;
        QVERIFY(list);
        QCOMPARE(list->count(), count);
        // Gives an empty text when the card or its label is missing, so a comparison fails with a
        // readable difference instead of a crash.
        const auto questionOf = [](QWidget *card) {
            auto *label = card ? card->findChild<QLabel *>(u"questionText"_s) : nullptr;
            return label ? label->text() : QString();
        };
        // Brings the card at the index into being, triggers "edit" in its menu and waits for the
        // dialog; a missing step gives null. The return type is written out because nullptr and
        // the dialog pointer would not deduce to one type.
        const auto edit = [&](int index) -> TeacherQuestionDialog * {
            QWidget *card = list->ensureCard(index);
            auto *menu = card ? card->findChild<QMenu *>(u"questionMenu"_s) : nullptr;
            if (!menu)
                return nullptr;
            for (QAction *action : menu->actions()) {
                if (action->data().toString() == u"edit"_s)
                    action->trigger();
            }
            TeacherQuestionDialog *dialog = nullptr;
            if (!QTest::qWaitFor([&] { return (dialog = shownDialog<TeacherQuestionDialog>()) != nullptr; }))
                return nullptr;
            return dialog;
        };
        QTRY_VERIFY(list->cardAt(0));
        QCOMPARE(questionOf(list->cardAt(0)), u"Question 1"_s);
        for (int index : {0, count - 1}) {
            TeacherQuestionDialog *dialog = edit(index);
            QVERIFY(dialog);
            QCOMPARE(dialog->questionInput()->toPlainText(), u"Question %1"_s.arg(index + 1));
            // Rejecting leaves the question unsaved. The wait after it matters: a dialog still
            // visible would be found again by the next edit() and show the wrong question.
            dialog->reject();
            QTRY_VERIFY(!shownDialog<TeacherQuestionDialog>());
        }
        // No new card is requested here: the loop ended at the last index, so that card must still
        // be live.
        QWidget *last = list->cardAt(count - 1);
        QCOMPARE(questionOf(last), u"Question 100000"_s);
        QVERIFY(list->viewport()->rect().contains(last->geometry()));
        // A card laid out at a guessed height would be cut off or leave a gap; its height must be
        // the one its own content asks for at this width.
        QCOMPARE(last->height(), last->heightForWidth(last->width()));
        // Cards beyond the budget may be released a moment after the jump, so the count is waited
        // for. The next line checks the widgets themselves and not just the grid's own number.
        QTRY_VERIFY(list->madeCount() <= CardGrid::liveBudget);
        QTRY_VERIFY(screen->findChildren<QWidget *>(u"questionCard"_s).size() <= CardGrid::liveBudget);
        QVERIFY(screen->findChildren<QWidget *>().size() < 5000);
    }

    // A question whose texts run to a megabyte shows them cut, at the height
    // they take, and its menu opens at once.
    void aQuestionOfAMegabyte()
    {
        const QByteArray huge = Hostile::megabyteText();
        // The text is spliced into the JSON as it is, so it must hold no quote or backslash. It
        // stands once as the question and twice as an option.
        service->onJson("GET", u"/teacher/tests/601/questions"_s, 200,
                        "{\"test\":{\"id\":601,\"questions\":[{\"id\":11,\"question_text\":\"" + huge + "\",\"options\":[\"" + huge
                            + "\",\"" + huge + "\"],\"correct_index\":0,\"marks\":4}]}}");
        Window window;
        TeacherTestQuestionsScreen *screen = openQuestions(window);
        auto *list = screen ? screen->findChild<CardGrid *>(u"questionsScroll"_s) : nullptr;
        QVERIFY(list);
        QWidget *card = nullptr;
        // The extra parentheses mark the assignment as meant, and the loop takes the card as soon
        // as the grid has made it.
        QTRY_VERIFY((card = list->cardAt(0)));
        for (const QLabel *label : card->findChildren<QLabel *>())
            QVERIFY2(label->text().size() <= displayTextLength, qPrintable(label->objectName()));
        // The height is waited for, since the layout may settle after the card appears; it has to
        // fit the cut texts and not the full megabyte.
        QTRY_COMPARE(card->height(), card->heightForWidth(card->width()));
        // Paints at once, so drawing the cut texts is part of the test and not left for a later
        // event.
        window.stack.repaint();
        auto *more = card->findChild<QPushButton *>(u"questionMenuButton"_s);
        QTest::mouseClick(more, Qt::LeftButton);
        QTRY_VERIFY(card->findChild<QMenu *>(u"questionMenu"_s)->isVisible());
        // An open popup holds the mouse and keyboard, so it is closed before the window goes.
        card->findChild<QMenu *>(u"questionMenu"_s)->close();
    }

    void questionsLoad_data()
    {
        // The loading view shows these texts without a prefix, so they are compared for equality.
        // Empty, list and wrong-kinds replies share the default branch: the editor cannot go on
        // without its test object, so there is no empty page and no null row here.
        Hostile::addRows([](Fault fault) {
            switch (fault) {
            case Fault::serverMessage: return Hostile::serviceMessage;
            case Fault::serverBare: return Hostile::statusFallback;
            case Fault::hang:
            case Fault::dropped: return AsyncViewBase::unreachableText();
            default: return FailureText::unreadable();
            }
        });
    }
    void questionsLoad()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        Hostile::script(*service, "GET", u"/teacher/tests/601/questions"_s, fault, R"({"test":{"questions":[{"marks":"x"}]}})");
        Window window;
        window.stack.push(new QWidget);
        auto *screen = new TeacherTestQuestionsScreen(TestModel::fromJson(*Json::parseObject(R"({"id":601,"title":"T"})")));
        window.stack.push(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->asyncView()->phase(), AsyncViewBase::Phase::failed, 20000);
        QCOMPARE(screen->asyncView()->errorMessage(), expected);
        // While the questions are unread there must be no way to add one; the button comes back
        // once the load has gone through.
        QVERIFY(!screen->findChild<QPushButton *>(u"addQuestion"_s));
        service->onJson("GET", u"/teacher/tests/601/questions"_s, 200, R"({"test":{"questions":[]}})");
        // The view is refreshed directly here, where the list's test goes through its retry
        // button.
        screen->asyncView()->refresh();
        QTRY_COMPARE(screen->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        QVERIFY(screen->findChild<QPushButton *>(u"addQuestion"_s));
    }
};

QTEST_MAIN(TestUiHostileTeacherTests)
#include "test_ui_hostile_teacher_tests.moc"
