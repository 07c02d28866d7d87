// Every destination walked as a keyboard user and as a screen reader meet it,
// on the sample service's believable data with its lists repeated to some
// hundreds: Tab from the first stop until focus comes back reaches every
// control in reading order and Shift+Tab the same way back, and the
// accessibility tree names every control, reads its value and state,
// reaches every row of a list and opens a row as a click does.

#include "accessibility_support.h"
#include "long_lists.h"
#include "sample_service.h"
#include "scoped_sign_in.h"
#include "test_support.h"

#include "screens/auth/login_screen.h"
#include "screens/auth/register_screen.h"
#include "screens/public/public_about_screen.h"
#include "screens/public/public_article_detail_screen.h"
#include "screens/public/public_articles_screen.h"
#include "screens/public/public_checkout_screen.h"
#include "screens/public/public_contact_screen.h"
#include "screens/public/public_course_detail_screen.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_faqs_screen.h"
#include "screens/public/public_home_screen.h"
#include "screens/public/public_roadmap_screen.h"
#include "screens/public/public_shell.h"
#include "screens/student/student_shell.h"
#include "screens/teacher/teacher_shell.h"
#include "services/api_client.h"
#include "widgets/async_view.h"
#include "widgets/card_grid.h"
#include "widgets/navigation_stack.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What every long list is repeated to.
constexpr int longListLength = 300;
// Tabs a page may take from its first stop back to it, however long its lists.
constexpr int tabBudget = 160;
// How far a stop may stand left of the one before it in its row, or above it
// and not right of it, and still read as after it.
constexpr int slack = 8;

// A copy of a record stands apart from the one it copies: its own ids and
// slug, and its place after its title. A reply's choices (mediums,
// categories) stay the few they are.
const CopyMarks copyMarks{
    .ids = {"id", "slug", "test_id", "attempt_id"},
    .labels = {"title", "name", "student_name", "test_title"},
    .kept = {"mediums", "categories", "current_medium"},
};

// One destination: who is signed in, the page, whether it is opened from
// another page, and whether its lists are made long.
struct Destination
{
    QString account;
    std::function<QWidget *()> make;
    bool pushed = false;
    bool longLists = false;
    // Whether the page shows one of them as a grid or an item view.
    bool listed = true;
};

QString describe(const QWidget *widget)
{
    if (!widget)
        return u"(none)"_s;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(widget));
    const QString name = face ? face->text(QAccessible::Name) : QString();
    return QString::fromLatin1(widget->metaObject()->className()) + u'#' + widget->objectName() + u" \""_s + name.left(40) + u'"';
}

// Where a widget stands in its window now.
QRect windowRect(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

bool insidePopup(const QWidget *widget)
{
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (at->isWindow() && at->windowType() == Qt::Popup)
            return true;
    }
    return false;
}

// The widgets of the window Tab should reach: shown, enabled, taking Tab,
// standing for themselves.
QList<QWidget *> tabStops(QWidget *window)
{
    QList<QWidget *> out;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() != window || insidePopup(widget) || !widget->isVisibleTo(window) || !widget->isEnabled())
            continue;
        if ((widget->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || widget->focusProxy())
            continue;
        out << widget;
    }
    return out;
}

// Where the stop left and the stop reached stand once a key has moved the
// focus and whatever scrolls to the new stop has scrolled.
struct Move
{
    QRect was;
    QRect is;
};

// The stops from the first one after nothing had the focus, pressing the key
// until the focus comes back to it; the walk stops at a key that moves nothing.
QList<QPointer<QWidget>> walk(QWidget *window, Qt::KeyboardModifiers modifiers, QWidget *from, int limit,
                              QList<Move> *moves = nullptr)
{
    QList<QPointer<QWidget>> out;
    if (from) {
        from->setFocus(Qt::TabFocusReason);
    } else {
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        QTest::keyClick(window, Qt::Key_Tab);
    }
    QWidget *first = QApplication::focusWidget();
    if (!first)
        return out;
    out << first;
    for (int step = 0; step < limit; ++step) {
        QWidget *before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab, modifiers);
        QWidget *now = QApplication::focusWidget();
        if (!now || now == first || now == before)
            break;
        if (moves)
            *moves << Move{windowRect(before), windowRect(now)};
        out << now;
    }
    return out;
}

bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

// Whether a load the window shows still runs or failed.
bool anyUnloaded(QWidget *window)
{
    for (const AsyncViewBase *view : window->findChildren<AsyncViewBase *>()) {
        if (view->isVisibleTo(window) && view->phase() != AsyncViewBase::Phase::loaded)
            return true;
    }
    return false;
}

// The longest list the window shows: a grid's cards or a view's rows.
int longestList(QWidget *window)
{
    int longest = 0;
    for (const CardGrid *grid : window->findChildren<CardGrid *>())
        longest = std::max(longest, grid->isVisibleTo(window) ? grid->count() : 0);
    for (const QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        if (view->isVisibleTo(window) && view->model())
            longest = std::max(longest, view->model()->rowCount());
    }
    return longest;
}

} // namespace

Q_DECLARE_METATYPE(Destination)

class TestUiDestinationWalks : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleService> sample_;
    std::unique_ptr<StubServer> front_;
    bool longLists_ = false;

    // The destination in a window of its own, loaded.
    struct Stage
    {
        std::unique_ptr<TestSupport::ScopedSignIn> auth;
        std::unique_ptr<NavigationStack> stack;
    };

    std::unique_ptr<Stage> open(const Destination &destination)
    {
        auto stage = std::make_unique<Stage>();
        longLists_ = destination.longLists;
        if (destination.account.isEmpty())
            stage->auth = std::make_unique<TestSupport::ScopedSignIn>();
        else
            stage->auth = std::make_unique<TestSupport::ScopedSignIn>(sample_->newSession(destination.account));
        stage->stack = std::make_unique<NavigationStack>();
        if (destination.pushed)
            stage->stack->push(new QWidget);
        stage->stack->push(destination.make());
        stage->stack->resize(1280, 900);
        stage->stack->show();
        stage->stack->activateWindow();
        if (!QTest::qWaitForWindowActive(stage->stack.get()))
            return nullptr;
        for (int round = 0; round < 3; ++round) {
            if (!TestSupport::settle())
                return nullptr;
            QCoreApplication::processEvents();
        }
        if (anyUnloaded(stage->stack.get()))
            return nullptr;
        // A page that showed a window of its own while it loaded (a video's
        // surface) leaves the offscreen platform without an active window.
        stage->stack->activateWindow();
        if (!QTest::qWaitForWindowActive(stage->stack.get()))
            return nullptr;
        return stage;
    }

private Q_SLOTS:
    void initTestCase()
    {
        sample_ = std::make_unique<SampleService>(0);
        QVERIFY(sample_->isListening());
        addAuthRoutes(*sample_);
        addPublicRoutes(*sample_);
        addStudentRoutes(*sample_);
        addTeacherRoutes(*sample_);
        front_ = std::make_unique<StubServer>([this](const RecordedRequest &request) {
            StubReply reply = sample_->reply(request);
            if (!longLists_ || request.method != "GET" || request.path == u"/me"_s)
                return reply;
            boost::system::error_code failed;
            boost::json::value body = boost::json::parse(std::string_view(reply.body.constData(), std::size_t(reply.body.size())), failed);
            if (failed)
                return reply;
            lengthenLists(body, longListLength, copyMarks);
            const std::string text = boost::json::serialize(body);
            reply.body = QByteArray(text.data(), qsizetype(text.size()));
            return reply;
        });
        ApiClient &client = ApiClient::instance();
        client.setBaseUrlForTesting(front_->baseUrl());
        client.setTokenStoreForTesting(std::make_unique<TestSupport::MemoryTokenStore>());
    }

    void cleanupTestCase()
    {
        ApiClient::instance().setBaseUrlForTesting({});
        front_.reset();
        sample_.reset();
    }

    void walks_data()
    {
        QTest::addColumn<Destination>("destination");
        const QString visitor, student = u"student"_s, teacher = u"teacher"_s;
        const auto row = [](const char *name, Destination destination) { QTest::newRow(name) << destination; };
        row("public shell", {visitor, [] { return new PublicShell; }, false, true, false});
        row("public home", {visitor, [] { return new PublicHomeScreen; }, true, true, false});
        row("public courses", {visitor, [] { return new PublicCoursesScreen; }, true, true});
        row("public course detail", {visitor, [] { return new PublicCourseDetailScreen(u"class-12-physics-mechanics-to-modern-physics"_s); }, true, false});
        row("public articles", {visitor, [] { return new PublicArticlesScreen; }, true, true});
        row("public article", {visitor, [] { return new PublicArticleDetailScreen(u"cbse-board-exam-last-30-days-plan"_s); }, true, false});
        row("public about", {visitor, [] { return new PublicAboutScreen; }, true, false});
        row("public faqs", {visitor, [] { return new PublicFaqsScreen; }, true, true});
        row("public contact", {visitor, [] { return new PublicContactScreen; }, true, false});
        row("public roadmap", {visitor, [] { return new PublicRoadmapScreen(u"hindi"_s); }, true, false});
        row("checkout", {visitor, [] {
            PublicCheckoutScreen::Request request;
            request.courseId = 301;
            request.title = u"Class 12 Physics: Mechanics to Modern Physics"_s;
            request.price = 4999;
            request.discountPrice = 2999;
            return new PublicCheckoutScreen(request);
        }, true, false});
        row("sign-in", {visitor, [] { return new LoginScreen; }, false, false});
        row("registration", {visitor, [] { return new RegisterScreen; }, true, false});
        const QList<std::pair<const char *, int>> studentTabs = {
            {"student dashboard", StudentTab::dashboard}, {"student explore", StudentTab::explore},
            {"student courses", StudentTab::courses},     {"student subscription", StudentTab::subscription},
            {"student analytics", StudentTab::analytics}, {"student tests", StudentTab::tests},
            {"student doubts", StudentTab::doubts},       {"student settings", StudentTab::settings},
        };
        for (const auto &entry : studentTabs) {
            const int tab = entry.second;
            row(entry.first, {student, [tab] { return new StudentShell(tab); }, false, tab != StudentTab::settings, tab != StudentTab::dashboard});
        }
        const QList<std::pair<const char *, int>> teacherTabs = {
            {"teacher dashboard", TeacherTab::dashboard}, {"teacher courses", TeacherTab::courses},
            {"teacher students", TeacherTab::students},   {"teacher tests", TeacherTab::tests},
            {"teacher messages", TeacherTab::messages},   {"teacher earnings", TeacherTab::earnings},
            {"teacher settings", TeacherTab::settings},
        };
        for (const auto &entry : teacherTabs) {
            const int tab = entry.second;
            row(entry.first, {teacher, [tab] { return new TeacherShell(tab); }, false, tab != TeacherTab::settings});
        }
    }

    // Tab reaches every control once, in reading order, in a bounded number
    // of keys; Shift+Tab walks the same stops back; every stop has a name.
    void walks()
    {
        QFETCH(Destination, destination);
        const std::unique_ptr<Stage> stage = open(destination);
        QVERIFY(stage);
        QWidget *window = stage->stack.get();
        if (destination.longLists && destination.listed)
            QVERIFY2(longestList(window) >= longListLength, qPrintable(QString::number(longestList(window))));

        QList<Move> moves;
        const QList<QPointer<QWidget>> forth = walk(window, Qt::NoModifier, nullptr, 4 * tabBudget, &moves);
        QVERIFY(!forth.isEmpty());
        QVERIFY2(forth.size() <= tabBudget, qPrintable(QString::number(forth.size())));

        QStringList missed;
        // A control that hands Tab on to what it holds (a grid to its
        // current card) is reached when what it holds is.
        for (QWidget *stop : tabStops(window)) {
            if (std::none_of(forth.cbegin(), forth.cend(), [stop](const QPointer<QWidget> &at) { return at == stop || stop->isAncestorOf(at); }))
                missed << describe(stop);
        }
        QVERIFY2(missed.isEmpty(), qPrintable(u"Tab never reaches: "_s + missed.join(u"; "_s)));

        QStringList unnamed, twice;
        for (int i = 0; i < forth.size(); ++i) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(forth.at(i).data());
            if (!face || face->text(QAccessible::Name).trimmed().isEmpty() || face->role() == QAccessible::NoRole)
                unnamed << describe(forth.at(i));
            if (forth.indexOf(forth.at(i)) != i)
                twice << describe(forth.at(i));
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(u"Focus lands on unnamed: "_s + unnamed.join(u"; "_s)));
        QVERIFY2(twice.isEmpty(), qPrintable(u"Tab reaches twice: "_s + twice.join(u"; "_s)));

        QStringList outOfOrder;
        for (int i = 1; i < forth.size(); ++i) {
            const QRect &was = moves.at(i - 1).was, &is = moves.at(i - 1).is;
            const bool sameRow = is.top() < was.bottom() && was.top() < is.bottom();
            const bool backLeft = sameRow ? is.left() < was.left() - slack
                                          : is.bottom() < was.top() + slack && is.left() <= was.left() + slack;
            if (backLeft)
                outOfOrder << describe(forth.at(i - 1)) + u" -> "_s + describe(forth.at(i));
        }
        QVERIFY2(outOfOrder.isEmpty(), qPrintable(u"Tab goes back: "_s + outOfOrder.join(u"; "_s)));

        QList<QPointer<QWidget>> back = walk(window, Qt::ShiftModifier, forth.constFirst(), 4 * tabBudget);
        // Back from the first stop: the last one, and so on to the second.
        QList<QPointer<QWidget>> expected{forth.constFirst()};
        for (qsizetype i = forth.size() - 1; i > 0; --i)
            expected << forth.at(i);
        QStringList backNames, expectedNames;
        for (const QPointer<QWidget> &stop : std::as_const(back))
            backNames << describe(stop);
        for (const QPointer<QWidget> &stop : std::as_const(expected))
            expectedNames << describe(stop);
        QCOMPARE(backNames, expectedNames);
    }

    void readings_data() { walks_data(); }

    // Through the accessibility tree alone: every control named, every value
    // and state read, every row of a list reached and opened.
    void readings()
    {
        QFETCH(Destination, destination);
        const std::unique_ptr<Stage> stage = open(destination);
        QVERIFY(stage);
        QWidget *window = stage->stack.get();

        QStringList unnamed, valueless, stateless;
        for (QAccessibleInterface *node : Accessibility::nodes(window)) {
            if (!Accessibility::showing(node) || !interactive(node->role()))
                continue;
            const QString name = node->text(QAccessible::Name).trimmed();
            auto *widget = qobject_cast<QWidget *>(node->object());
            const QString what = widget ? describe(widget) : QString::number(node->role());
            if (name.isEmpty())
                unnamed << what;
            const QAccessible::State state = node->state();
            switch (node->role()) {
            case QAccessible::ComboBox:
                if (node->text(QAccessible::Value).isEmpty())
                    valueless << what;
                break;
            case QAccessible::SpinBox:
            case QAccessible::Slider:
                if (!node->valueInterface() && node->text(QAccessible::Value).isEmpty())
                    valueless << what;
                break;
            case QAccessible::EditableText:
                if (auto *line = qobject_cast<QLineEdit *>(widget); line && line->echoMode() == QLineEdit::Normal
                                                                    && node->text(QAccessible::Value) != line->text())
                    valueless << what;
                break;
            default:
                break;
            }
            // A page tab reads as selected, as a tab bar's tab does; a
            // drop-down reads as expandable and expanded while open, as a
            // combo box does.
            auto *button = qobject_cast<QAbstractButton *>(widget);
            if (node->role() == QAccessible::PageTab) {
                if (button && (!state.selectable || bool(state.selected) != button->isChecked()))
                    stateless << what;
            } else if (button && button->isCheckable() && (!state.checkable || bool(state.checked) != button->isChecked())) {
                stateless << what;
            }
            if (node->role() != QAccessible::ComboBox && state.expandable && bool(state.expanded) == bool(state.collapsed))
                stateless << what;
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(u"Unnamed: "_s + unnamed.join(u"; "_s)));
        QVERIFY2(valueless.isEmpty(), qPrintable(u"No value: "_s + valueless.join(u"; "_s)));
        QVERIFY2(stateless.isEmpty(), qPrintable(u"No state: "_s + stateless.join(u"; "_s)));

        // Every row of every list read through the list's node, and opened by
        // its default action when the list's rows open.
        QStringList silentRows, unopened;
        QList<QPointer<QAbstractItemView>> views;
        for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
            views << view;
        for (QAbstractItemView *view : std::as_const(views)) {
            if (!view)
                continue;
            // A table's header is read with its table.
            if (qobject_cast<QHeaderView *>(view))
                continue;
            if (!view->isVisibleTo(window) || !view->model() || view->model()->rowCount() == 0)
                continue;
            const int rows = view->model()->rowCount();
            for (int row = 0; row < rows; ++row) {
                if (Accessibility::rowCells(view, row).join(QString()).trimmed().isEmpty()) {
                    silentRows << describe(view) + u" row "_s + QString::number(row);
                    break;
                }
            }
            const QList<std::pair<int, int>> offering = Accessibility::cellsOffering(view, QAccessibleActionInterface::pressAction());
            if (offering.isEmpty())
                continue;
            // Which rows open is the data's to say (a test taken or not); a
            // row that offers to open does what a click does.
            const auto [row, column] = offering.constFirst();
            const QPointer<QAbstractItemView> watched(view);
            const Accessibility::detail::Recorder recorder(view);
            const int pages = stage->stack->depth();
            Accessibility::performOnCell(view, row, column, QAccessibleActionInterface::pressAction());
            Accessibility::detail::settle(watched.data());
            QVERIFY(TestSupport::settle());
            if (watched && recorder.emitted().isEmpty() && stage->stack->depth() == pages)
                unopened << describe(view) + u" row "_s + QString::number(row);
        }
        QVERIFY2(silentRows.isEmpty(), qPrintable(u"Rows read as nothing: "_s + silentRows.join(u"; "_s)));

        // Every card of a grid reached below the grid's node, and one far
        // down it opened from there: made, current and focused.
        QList<QPointer<CardGrid>> grids;
        for (CardGrid *grid : window->findChildren<CardGrid *>())
            grids << grid;
        // A row opened above may have shown a window of its own (a video's surface).
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QStringList farUnopened, misnamed;
        for (const QPointer<CardGrid> &grid : std::as_const(grids)) {
            if (!grid || !grid->isVisibleTo(window) || grid->count() == 0)
                continue;
            QAccessibleInterface *viewport = QAccessible::queryAccessibleInterface(grid->viewport());
            const int reached = viewport ? viewport->childCount() : 0;
            QVERIFY2(reached >= grid->count(), qPrintable(describe(grid) + u": "_s + QString::number(reached) + u" of "_s
                                                          + QString::number(grid->count())));
            // A made card reads as itself; one not made is opened from its node.
            const int far = grid->count() * 2 / 3;
            if (grid->cardAt(far))
                continue;
            QAccessibleInterface *node = viewport->child((grid->header() ? 1 : 0) + far);
            QAccessibleActionInterface *actions = node ? node->actionInterface() : nullptr;
            if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
                farUnopened << describe(grid) + u" card "_s + QString::number(far + 1);
                continue;
            }
            // What the reader heard of the card before it was made.
            const QString heard = node->text(QAccessible::Name);
            const QString heardMore = node->text(QAccessible::Description);
            actions->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY(TestSupport::settle());
            const QWidget *focused = QApplication::focusWidget();
            if (!grid || grid->currentIndex() != far || !grid->cardAt(far) || grid->cardIndexOf(focused) != far) {
                farUnopened << describe(grid) + u" card "_s + QString::number(far + 1);
                continue;
            }
            QAccessibleInterface *made = QAccessible::queryAccessibleInterface(grid->cardAt(far));
            const QString name = made ? made->text(QAccessible::Name) : QString();
            const QString more = made ? made->text(QAccessible::Description) : QString();
            if (heard != name || heardMore != more)
                misnamed << describe(grid) + u" card "_s + QString::number(far + 1) + u": \""_s + heard + u"\" / \""_s
                                + heardMore + u"\" made \""_s + name + u"\" / \""_s + more + u'"';
        }
        QVERIFY2(misnamed.isEmpty(), qPrintable(u"Far cards read otherwise once made: "_s + misnamed.join(u"; "_s)));
        QVERIFY2(farUnopened.isEmpty(), qPrintable(u"Far cards a reader cannot open: "_s + farUnopened.join(u"; "_s)));
        QVERIFY2(unopened.isEmpty(), qPrintable(u"Rows whose press does nothing: "_s + unopened.join(u"; "_s)));
    }
};

QTEST_MAIN(TestUiDestinationWalks)
#include "test_ui_destination_walks.moc"
