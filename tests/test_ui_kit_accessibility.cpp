// Each of the kit's own controls beside the Qt widget it stands in for, read
// and driven as a reader does, through their accessibility interfaces: role,
// name, value, description, states, actions, the label they are read with
// and their children in the order a reader walks them, before and after the
// same action on both. They must read alike but for the differences each row
// writes out, with why.

#include "accessibility_support.h"

#include "widgets/drop_down.h"
#include "widgets/elided_label.h"
#include "widgets/failure_view.h"
#include "widgets/filter_chips.h"
#include "widgets/limited_text.h"
#include "widgets/painted_button.h"
#include "widgets/search_field.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A kit control and its Qt counterpart side by side in one window, and what
// each has done, in words.
struct Pair
{
    std::shared_ptr<QWidget> window;
    QPointer<QWidget> kit;
    QPointer<QWidget> qt;
    std::function<QString()> kitDid;
    std::function<QString()> qtDid;
    // Whether the Qt widget has come to rest (an animation ended), if it can be otherwise.
    std::function<bool()> qtSettled = [] { return true; };
};

} // namespace

using MakePair = std::function<Pair()>;
Q_DECLARE_METATYPE(MakePair)

namespace {

// Any drawn button; without Q_OBJECT it is a PaintedButton to Qt.
class Head : public PaintedButton
{
protected:
    void paintEvent(QPaintEvent *) override {}
};

QString roleName(QAccessible::Role role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

QStringList stateNames(const QAccessible::State &state)
{
    QStringList names;
    const auto add = [&names](bool set, const char *name) {
        if (set)
            names << QString::fromLatin1(name);
    };
    add(state.checkable, "checkable");
    add(state.checked, "checked");
    add(state.expandable, "expandable");
    add(state.expanded, "expanded");
    add(state.collapsed, "collapsed");
    add(state.focusable, "focusable");
    add(state.focused, "focused");
    add(state.invisible, "invisible");
    add(state.disabled, "disabled");
    return names;
}

// What a reader meets of a control, one "field: what" line each, always in this order.
QStringList heard(QWidget *control)
{
    QAccessibleInterface *face = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    if (!face || !face->isValid())
        return {u"gone"_s};
    QStringList labels;
    for (const auto &[label, relation] : face->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    QStringList children;
    for (int i = 0; i < face->childCount(); ++i) {
        if (QAccessibleInterface *child = face->child(i))
            children << (roleName(child->role()) + u' ' + child->text(QAccessible::Name)).trimmed();
    }
    QAccessibleActionInterface *actions = face->actionInterface();
    return {u"role: "_s + roleName(face->role()),
            u"name: "_s + face->text(QAccessible::Name),
            u"value: "_s + face->text(QAccessible::Value),
            u"description: "_s + face->text(QAccessible::Description),
            u"state: "_s + stateNames(face->state()).join(u' '),
            u"actions: "_s + (actions ? actions->actionNames().join(u' ') : QString()),
            u"labelled by: "_s + labels.join(u' '),
            u"children: "_s + children.join(u", "_s)};
}

// The lines that differ, as "field: kit | Qt".
QStringList differences(const QStringList &kit, const QStringList &qt)
{
    QStringList out;
    for (qsizetype i = 0; i < std::max(kit.size(), qt.size()); ++i) {
        const QString mine = kit.value(i);
        const QString theirs = qt.value(i);
        if (mine == theirs)
            continue;
        const qsizetype colon = theirs.indexOf(u": "_s);
        out << mine + u" | "_s + (mine.startsWith(theirs.left(colon + 2)) ? theirs.mid(colon + 2) : theirs);
    }
    return out;
}

// Runs the stimulus as the row names it: "Press", "Toggle" or another action
// through the interface, "key Down", "click", "focus", "hide" or "empty the
// field" (the control's), as a user does with the keys.
void stimulate(QWidget *control, const QString &stimulus)
{
    if (stimulus.isEmpty())
        return;
    if (stimulus == u"click")
        QTest::mouseClick(control, Qt::LeftButton);
    else if (stimulus == u"key Down")
        QTest::keyClick(control, Qt::Key_Down);
    else if (stimulus == u"focus")
        control->setFocus(Qt::TabFocusReason);
    else if (stimulus == u"hide")
        control->hide();
    else if (stimulus == u"empty the field") {
        auto *field = qobject_cast<QLineEdit *>(control->parentWidget());
        QVERIFY(field);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    else
        Accessibility::perform(control, stimulus);
    QCoreApplication::processEvents();
}

std::shared_ptr<QWidget> window(QVBoxLayout *&column)
{
    auto shown = std::make_shared<QWidget>();
    column = new QVBoxLayout(shown.get());
    return shown;
}

void show(const Pair &pair)
{
    pair.window->resize(420, 400);
    pair.window->show();
    if (!QTest::qWaitForWindowActive(pair.window.get()))
        qWarning("the window did not become active");
    // Activation focuses the first control; each row starts without focus.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

QString counted(const QString &what, const std::shared_ptr<QStringList> &log)
{
    return what + u" ["_s + log->join(u',') + u']';
}

// Each captioned by a label it is the buddy of, as a form lays them out.
Pair dropDowns()
{
    QVBoxLayout *column = nullptr;
    Pair pair{window(column), nullptr, nullptr, {}, {}};
    const QStringList media{u"Hindi"_s, u"Hinglish (Hindi + English)"_s, u"English"_s};
    auto *kitCaption = new QLabel(u"Medium of Instruction"_s);
    auto *kit = new DropDown;
    kit->addItems(media);
    kitCaption->setBuddy(kit);
    auto *qtCaption = new QLabel(u"Medium of Instruction"_s);
    auto *qt = new QComboBox;
    qt->addItems(media);
    qtCaption->setBuddy(qt);
    for (QWidget *widget : {static_cast<QWidget *>(kitCaption), static_cast<QWidget *>(kit), static_cast<QWidget *>(qtCaption),
                            static_cast<QWidget *>(qt)})
        column->addWidget(widget);
    pair.kit = kit;
    pair.qt = qt;
    pair.kitDid = [kit] { return u"current "_s + kit->currentText(); };
    pair.qtDid = [qt] { return u"current "_s + qt->currentText(); };
    show(pair);
    return pair;
}

// A chip of a row the page fills, beside a checkable button; the page makes
// the chips anew with the chosen one selected, so a chip reports and stays.
Pair chips(bool selected)
{
    QVBoxLayout *column = nullptr;
    Pair pair{window(column), nullptr, nullptr, {}, {}};
    auto *row = new FilterChips;
    row->setChips({u"All"_s, u"Hindi"_s, u"English"_s}, selected ? 1 : 0);
    auto *qt = new QPushButton(u"Hindi"_s);
    qt->setCheckable(true);
    qt->setChecked(selected);
    column->addWidget(row);
    column->addWidget(qt);
    show(pair);
    for (QAbstractButton *chip : row->findChildren<QAbstractButton *>(u"filterChip"_s)) {
        if (chip->text() == u"Hindi")
            pair.kit = chip;
    }
    pair.qt = qt;
    auto kitChosen = std::make_shared<QStringList>();
    auto qtChosen = std::make_shared<QStringList>();
    QObject::connect(row, &FilterChips::chipClicked, row, [row, kitChosen](int index) { *kitChosen << row->labels().at(index); });
    QObject::connect(qt, &QAbstractButton::toggled, qt, [qt, qtChosen](bool on) {
        if (on)
            *qtChosen << qt->text();
    });
    pair.kitDid = [kitChosen] { return counted(u"chosen"_s, kitChosen); };
    pair.qtDid = [qtChosen] { return counted(u"chosen"_s, qtChosen); };
    return pair;
}

QString openOrClosed(const QAbstractButton *head)
{
    return head->isChecked() ? u"open"_s : u"closed"_s;
}

// A chapter's head beside a checkable tool button.
Pair expanders()
{
    QVBoxLayout *column = nullptr;
    Pair pair{window(column), nullptr, nullptr, {}, {}};
    const QString chapter = u"Kinematics, 3 Lectures"_s;
    auto *kit = new Head;
    kit->setText(chapter);
    kit->makeDisclosure();
    kit->setMinimumSize(200, 40);
    auto *qt = new QToolButton;
    qt->setText(chapter);
    qt->setCheckable(true);
    // A head is a tile clicked as a push button is, focused by the click too.
    qt->setFocusPolicy(Qt::StrongFocus);
    column->addWidget(kit);
    column->addWidget(qt);
    pair.kit = kit;
    pair.qt = qt;
    pair.kitDid = [kit] { return openOrClosed(kit); };
    pair.qtDid = [qt] { return openOrClosed(qt); };
    show(pair);
    return pair;
}

const QString longTitle = u"Class 12 Physics: Mechanics to Modern Physics with Solved Numericals"_s;

// A title cut for want of room, beside a label of the same text.
Pair labels(bool limited)
{
    QVBoxLayout *column = nullptr;
    Pair pair{window(column), nullptr, nullptr, {}, {}};
    QWidget *kit = limited ? static_cast<QWidget *>(new LimitedText(longTitle, QFont(), Qt::black, 2))
                           : static_cast<QWidget *>(new ElidedLabel(longTitle));
    kit->setFixedWidth(120);
    auto *qt = new QLabel(longTitle);
    qt->setWordWrap(limited);
    column->addWidget(kit);
    column->addWidget(qt);
    pair.kit = kit;
    pair.qt = qt;
    pair.kitDid = [] { return QString(); };
    pair.qtDid = [] { return QString(); };
    show(pair);
    return pair;
}

// The magnifier of a search field beside a tool button that searches; the
// field's icons take no focus, the field does.
Pair magnifiers()
{
    QVBoxLayout *column = nullptr;
    Pair pair{window(column), nullptr, nullptr, {}, {}};
    auto *field = new SearchField(u"Search courses..."_s);
    auto *qt = new QToolButton;
    qt->setFocusPolicy(Qt::NoFocus);
    auto *search = new QAction(u"Search"_s, qt);
    qt->setDefaultAction(search);
    column->addWidget(field);
    column->addWidget(qt);
    show(pair);
    for (QToolButton *icon : field->findChildren<QToolButton *>()) {
        if (Accessibility::read(icon).name == u"Search")
            pair.kit = icon;
    }
    pair.qt = qt;
    auto kitSearches = std::make_shared<int>(0);
    auto qtSearches = std::make_shared<int>(0);
    QObject::connect(field, &SearchField::submitted, field, [kitSearches] { ++*kitSearches; });
    QObject::connect(search, &QAction::triggered, qt, [qtSearches] { ++*qtSearches; });
    pair.kitDid = [kitSearches] { return u"searched %1"_s.arg(*kitSearches); };
    pair.qtDid = [qtSearches] { return u"searched %1"_s.arg(*qtSearches); };
    return pair;
}

// A titled failure page beside the labels and button it stands for, made in
// the order they read.
Pair failureViews()
{
    QVBoxLayout *column = nullptr;
    Pair pair{window(column), nullptr, nullptr, {}, {}};
    const QString title = u"Failed to load website home"_s;
    const QString message = u"The service is down for maintenance."_s;
    auto kitRetries = std::make_shared<int>(0);
    auto qtRetries = std::make_shared<int>(0);
    QWidget *kit = failureView(u"cloud_off_rounded"_s, title, message, u"Try Again"_s, [kitRetries] { ++*kitRetries; },
                               u"homeError"_s);
    auto *qt = new QWidget;
    auto *qtColumn = new QVBoxLayout(qt);
    auto *icon = new QLabel;
    icon->setPixmap(QPixmap(56, 56));
    qtColumn->addWidget(icon);
    qtColumn->addWidget(new QLabel(title));
    qtColumn->addWidget(new QLabel(message));
    auto *retry = new QPushButton(u"Try Again"_s);
    QObject::connect(retry, &QPushButton::clicked, retry, [qtRetries] { ++*qtRetries; });
    qtColumn->addWidget(retry);
    column->addWidget(kit);
    column->addWidget(qt);
    pair.kit = kit;
    pair.qt = qt;
    pair.kitDid = [kitRetries] { return u"retried %1"_s.arg(*kitRetries); };
    pair.qtDid = [qtRetries] { return u"retried %1"_s.arg(*qtRetries); };
    show(pair);
    return pair;
}

// The clear cross of a search field beside a line edit's own clear button;
// filled, each field holds a search the page was built with.
Pair clearCrosses(bool filled)
{
    QVBoxLayout *column = nullptr;
    Pair pair{window(column), nullptr, nullptr, {}, {}};
    auto *field = new SearchField(u"Search courses..."_s);
    auto *qtField = new QLineEdit;
    qtField->setClearButtonEnabled(true);
    if (filled) {
        field->setText(u"kinematics"_s);
        field->updateClear();
        qtField->setText(u"kinematics"_s);
    }
    column->addWidget(field);
    column->addWidget(qtField);
    show(pair);
    for (QToolButton *icon : field->findChildren<QToolButton *>()) {
        if (Accessibility::read(icon).name == u"Clear search")
            pair.kit = icon;
    }
    QPointer<QToolButton> qt = qtField->findChild<QToolButton *>();
    pair.qt = qt;
    pair.kitDid = [field] { return u"text '%1'"_s.arg(field->text()); };
    pair.qtDid = [qtField] { return u"text '%1'"_s.arg(qtField->text()); };
    // Its button fades out before it goes.
    pair.qtSettled = [qtField, qt] { return qt && qt->isVisible() == !qtField->text().isEmpty(); };
    return pair;
}

} // namespace

class TestUiKitAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void againstQt_data()
    {
        QTest::addColumn<MakePair>("make");
        QTest::addColumn<QStringList>("before");
        // What the row does to both.
        QTest::addColumn<QString>("stimulus");
        QTest::addColumn<QStringList>("after");
        // What both did, in words.
        QTest::addColumn<QString>("did");

        // The drop-down's name holds its caption as well as its item: Qt's
        // bridge on Linux reads no value for a combo box and, when the item
        // changes, sends only the name anew; Qt's combo box leaves its
        // caption to the label's relation, which the drop-down then leaves
        // out so as not to read it twice. It also steps through its items by
        // the reader's increase and decrease, and takes focus by the reader.
        const QString dropActions = u"actions: ShowMenu Press Increase Decrease SetFocus | ShowMenu Press"_s;
        const QString dropLabel = u"labelled by:  | Medium of Instruction"_s;
        QTest::newRow("drop-down")
            << MakePair(dropDowns) << QStringList{u"name: Medium of Instruction: Hindi | Hindi"_s, dropActions, dropLabel}
            << u"key Down"_s
            << QStringList{u"name: Medium of Instruction: Hinglish (Hindi + English) | Hinglish (Hindi + English)"_s,
                           dropActions, dropLabel}
            << u"current Hinglish (Hindi + English)"_s;
        QTest::newRow("drop-down, its list opened")
            << MakePair(dropDowns) << QStringList{u"name: Medium of Instruction: Hindi | Hindi"_s, dropActions, dropLabel}
            << QAccessibleActionInterface::showMenuAction()
            << QStringList{u"name: Medium of Instruction: Hindi | Hindi"_s, dropActions, dropLabel} << u"current Hindi"_s;
        QTest::newRow("drop-down, focused")
            << MakePair(dropDowns) << QStringList{u"name: Medium of Instruction: Hindi | Hindi"_s, dropActions, dropLabel}
            << u"focus"_s << QStringList{u"name: Medium of Instruction: Hindi | Hindi"_s, dropActions, dropLabel}
            << u"current Hindi"_s;
        QTest::newRow("drop-down, hidden")
            << MakePair(dropDowns) << QStringList{u"name: Medium of Instruction: Hindi | Hindi"_s, dropActions, dropLabel}
            << u"hide"_s << QStringList{u"name: Medium of Instruction: Hindi | Hindi"_s, dropActions, dropLabel}
            << u"current Hindi"_s;

        QTest::newRow("selected chip, focused")
            << MakePair([] { return chips(true); }) << QStringList() << u"focus"_s << QStringList() << u"chosen []"_s;
        // The page, told of the choice, makes the chips anew with it selected.
        QTest::newRow("chip, toggled")
            << MakePair([] { return chips(false); }) << QStringList() << QAccessibleActionInterface::toggleAction()
            << QStringList{u"state: checkable focusable | checkable checked focusable"_s} << u"chosen [Hindi]"_s;

        // A head opens what is under it: a button read as expanded or
        // collapsed, rather than a box to tick, which presses as a button
        // does as well as toggles.
        const QString headRole = u"role: Button | CheckBox"_s;
        const QString headActions = u"actions: Press Toggle SetFocus | Toggle SetFocus"_s;
        QTest::newRow("expander, toggled")
            << MakePair(expanders)
            << QStringList{headRole, u"state: checkable expandable collapsed focusable | checkable focusable"_s, headActions}
            << QAccessibleActionInterface::toggleAction()
            << QStringList{headRole, u"state: checkable checked expandable expanded focusable | checkable checked focusable"_s,
                           headActions}
            << u"open"_s;
        QTest::newRow("expander, clicked")
            << MakePair(expanders)
            << QStringList{headRole, u"state: checkable expandable collapsed focusable | checkable focusable"_s, headActions}
            << u"click"_s
            << QStringList{headRole,
                           u"state: checkable checked expandable expanded focusable focused | checkable checked focusable focused"_s,
                           headActions}
            << u"open"_s;

        // Cut, its whole text is also its tooltip.
        QTest::newRow("elided label")
            << MakePair([] { return labels(false); }) << QStringList{u"description: "_s + longTitle + u" | "_s} << QString()
            << QStringList{u"description: "_s + longTitle + u" | "_s} << QString();
        QTest::newRow("limited text")
            << MakePair([] { return labels(true); }) << QStringList() << QString() << QStringList() << QString();

        QTest::newRow("magnifier, pressed")
            << MakePair(magnifiers) << QStringList() << QAccessibleActionInterface::pressAction() << QStringList()
            << u"searched 1"_s;
        QTest::newRow("magnifier, clicked")
            << MakePair(magnifiers) << QStringList() << u"click"_s << QStringList() << u"searched 1"_s;

        // An icon button is named and described by its tooltip; Qt's own
        // clear button is neither. A cross that is gone goes with its
        // action, which cannot be pressed then, where Qt's keeps its press
        // while it has faded out.
        const QStringList crossShown{u"name: Clear search | "_s, u"description: Clear search | "_s};
        const QStringList crossGone = crossShown + QStringList{u"state: invisible disabled | invisible"_s, u"actions:  | Press"_s};
        QTest::newRow("clear cross, nothing searched")
            << MakePair([] { return clearCrosses(false); }) << crossGone << QString() << crossGone << u"text ''"_s;
        QTest::newRow("clear cross, field emptied")
            << MakePair([] { return clearCrosses(true); }) << crossShown << u"empty the field"_s << crossGone << u"text ''"_s;
        QTest::newRow("clear cross, pressed")
            << MakePair([] { return clearCrosses(true); }) << crossShown << QAccessibleActionInterface::pressAction() << crossGone
            << u"text ''"_s;

        QTest::newRow("failure page")
            << MakePair(failureViews) << QStringList() << QString() << QStringList() << u"retried 0"_s;
    }

    void againstQt()
    {
        QFETCH(MakePair, make);
        QFETCH(QStringList, before);
        QFETCH(QString, stimulus);
        QFETCH(QStringList, after);
        QFETCH(QString, did);

        const Pair pair = make();
        QVERIFY(pair.kit);
        QVERIFY(pair.qt);
        QTRY_VERIFY(pair.qtSettled());
        QCOMPARE(differences(heard(pair.kit), heard(pair.qt)), before);

        // One after the other, so that each can hold the focus.
        stimulate(pair.kit, stimulus);
        const QStringList kitAfter = heard(pair.kit);
        stimulate(pair.qt, stimulus);
        // A pressed tool button comes up again 100 ms later.
        auto *button = qobject_cast<QAbstractButton *>(pair.qt.data());
        QTRY_VERIFY(!button || !button->isDown());
        QTRY_VERIFY(pair.qtSettled());
        QCoreApplication::processEvents();
        QCOMPARE(differences(kitAfter, heard(pair.qt)), after);
        QCOMPARE(pair.kitDid(), did);
        QCOMPARE(pair.qtDid(), did);
    }
};

QTEST_MAIN(TestUiKitAccessibility)
#include "test_ui_kit_accessibility.moc"
