// The settings page's rules: the ID card's fallbacks, the payout summary's
// line, the experience that is sent or left out, the PIN checks, and the
// values a save sends.

#include "screens/teacher/teacher_settings_rules.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
namespace Rules = TeacherSettingsRules;

namespace {

// Sets only the name and the mobile; the other fields keep what AppUser starts with. The mobile is
// optional so that a test can pass std::nullopt for a user without a number.
AppUser teacher(const QString &name, const std::optional<QString> &mobile)
{
    AppUser user;
    user.name = name;
    user.mobile = mobile;
    return user;
}

} // namespace

class TeacherSettingsRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void idCard_data()
    {
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("mobile");
        // Typed text wins over the user's own name and is shown with its spaces, while the initial
        // skips them: " Meera " gives "M".
        QTest::newRow("typed, untrimmed") << u" Meera "_s << true << u" Meera "_s << u"M"_s << u"+91 9123456780"_s;
        // With nothing typed the card falls back to the user's name. The initial passes over the
        // title, so "Dr. Meera Iyer" gives "M" and not "D".
        QTest::newRow("emptied: the user's name") << QString() << true << u"Dr. Meera Iyer"_s << u"M"_s << u"+91 9123456780"_s;
        // Without a user the name has a fixed word to fall back on, and the mobile keeps its
        // prefix with a dash where the number would stand.
        QTest::newRow("nobody signed in") << QString() << false << u"Instructor"_s << u"I"_s << u"+91 —"_s;
    }
    void idCard()
    {
        QFETCH(QString, typedName);
        QFETCH(bool, signedIn);
        const std::optional<AppUser> user = signedIn ? std::optional<AppUser>(teacher(u"Dr. Meera Iyer"_s, u"9123456780"_s))
                                                     : std::nullopt;
        // The initial is taken from the name as shown, not from the typed text, so it also fits a
        // fallback name: "Instructor" gives "I".
        const QString shown = Rules::cardName(typedName, user);
        QTEST(shown, "name");
        QTEST(Rules::cardInitial(shown), "initial");
        QTEST(Rules::cardMobile(user), "mobile");
    }

    void idCardFacts_data()
    {
        QTest::addColumn<QString>("specialization");
        QTest::addColumn<QString>("experience");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("line");
        QTest::newRow("as typed") << u"Physics"_s << u"12"_s << u"Bengaluru"_s << u"Karnataka"_s
                                  << u"Physics|12 Years|Bengaluru, Karnataka"_s;
        // Each of the three facts has its own fallback, and the one for the experience still gets
        // the word "Years" after it.
        QTest::newRow("fallbacks") << QString() << QString() << QString() << QString()
                                   << u"Faculty Member|5 Years|Uttar Pradesh"_s;
        // A state without a city is dropped: "Kerala" alone gives the fallback place. The
        // experience is not read as a number here, so "four" becomes "four Years".
        QTest::newRow("no city, whatever the state") << u"Maths"_s << u"four"_s << QString() << u"Kerala"_s
                                                     << u"Maths|four Years|Uttar Pradesh"_s;
        // The card does not trim the experience: " 3 " keeps both spaces, which leaves two before
        // "Years" when its own is added. A city without a state gets no comma.
        QTest::newRow("city alone") << u"Maths"_s << u" 3 "_s << u"Jaunpur"_s << QString() << u"Maths| 3  Years|Jaunpur"_s;
    }
    void idCardFacts()
    {
        QFETCH(QString, specialization);
        QFETCH(QString, experience);
        QFETCH(QString, city);
        QFETCH(QString, state);
        // The three results are joined with a bar so that one column holds the expected card, and
        // a mismatch in one of them prints the whole line.
        QTEST(QStringList({Rules::cardSpecialization(specialization), Rules::cardExperience(experience),
                           Rules::cardLocation(city, state)})
                  .join(u'|'),
              "line");
    }

    // The form differs from the ID card in its fallbacks. Its initial is the first letter raised
    // to upper case, with no title skipped: "dr. Meera" gives "D" here, and an empty name gives
    // "T".
    void formInitialAndMobileField()
    {
        QCOMPARE(Rules::formInitial(u"dr. Meera"_s), u"D"_s);
        QCOMPARE(Rules::formInitial(QString()), u"T"_s);
        QCOMPARE(Rules::mobileField(teacher(u"M"_s, u"9123456780"_s)), u"+91 9123456780"_s);
        // A user without a number and no user at all both leave the bare prefix with its trailing
        // space, where the card would show a dash.
        QCOMPARE(Rules::mobileField(teacher(u"M"_s, std::nullopt)), u"+91 "_s);
        QCOMPARE(Rules::mobileField(std::nullopt), u"+91 "_s);
    }

    void experience_data()
    {
        QTest::addColumn<QString>("typed");
        // An int column cannot hold "no value", so -1 stands for it and experience() turns it into
        // std::nullopt before comparing.
        QTest::addColumn<int>("years");
        QTest::newRow("whole") << u"12"_s << 12;
        QTest::newRow("spaces around") << u" 7 "_s << 7;
        // Zero is a real answer and must stay apart from an empty field, which gives no value.
        QTest::newRow("zero") << u"0"_s << 0;
        QTest::newRow("letters") << u"five"_s << -1;
        QTest::newRow("fraction") << u"4.5"_s << -1;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("blank") << u"   "_s << -1;
        // The whole text has to be a number. Leading digits are not picked out, so "5 years" gives
        // no value rather than 5.
        QTest::newRow("digits and words") << u"5 years"_s << -1;
    }
    void experience()
    {
        QFETCH(QString, typed);
        QFETCH(int, years);
        // The int is wrapped explicitly because std::nullopt and a plain int have no common type
        // for the conditional.
        QCOMPARE(Rules::experienceYears(typed), years < 0 ? std::nullopt : std::optional<int>(years));
    }

    void payoutSummary_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("upi");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("line");
        // For "upi" the bank name and account number are ignored even when filled in, and the id
        // is shown untrimmed.
        QTest::newRow("upi as typed") << u"upi"_s << u" meera@okaxis"_s << u"SBI"_s << u"1234"_s << u"UPI"_s << u" meera@okaxis"_s;
        QTest::newRow("upi empty") << u"upi"_s << QString() << u"SBI"_s << u"1234"_s << u"UPI"_s << u"UPI Not Configured"_s;
        QTest::newRow("bank, four digits") << u"bank"_s << u"x@y"_s << u"SBI"_s << u"1234"_s << u"BANK"_s << u"SBI (••••1234)"_s;
        // Only the last four digits follow the dots: "302145678" ends as "5678".
        QTest::newRow("bank, nine digits") << u"bank"_s << QString() << u"SBI"_s << u"302145678"_s << u"BANK"_s
                                           << u"SBI (••••5678)"_s;
        // A number shorter than four digits is shown whole after the dots, so taking the last four
        // must cope with a shorter text.
        QTest::newRow("bank, short number") << u"bank"_s << QString() << u"SBI"_s << u"12"_s << u"BANK"_s << u"SBI (••••12)"_s;
        QTest::newRow("bank, no number") << u"bank"_s << QString() << u"SBI"_s << QString() << u"BANK"_s << u"SBI (••••)"_s;
        // The bank's name decides whether the line counts as configured. An account number without
        // it is not shown, while a name without a number still gives the dots.
        QTest::newRow("bank, no bank name") << u"bank"_s << QString() << QString() << u"1234"_s << u"BANK"_s
                                            << u"Bank Not Configured"_s;
        // Only "upi" is told apart; another value takes the bank's path for both the pill and the
        // line.
        QTest::newRow("another method reads as bank") << u"cheque"_s << u"x@y"_s << u"HDFC"_s << u"99887766"_s << u"BANK"_s
                                                      << u"HDFC (••••7766)"_s;
    }
    void payoutSummary()
    {
        QFETCH(QString, method);
        QFETCH(QString, upi);
        QFETCH(QString, bank);
        QFETCH(QString, account);
        QTEST(Rules::methodPill(method), "pill");
        QTEST(Rules::payoutLine(method, upi, bank, account), "line");
    }

    void shares()
    {
        QCOMPARE(Rules::wholePercent(80), u"80"_s);
        // A half rounds up: 72.5 gives 73, where rounding to the even neighbour would give 72.
        QCOMPARE(Rules::wholePercent(72.5), u"73"_s);
        QCOMPARE(Rules::wholePercent(27.4), u"27"_s);
        // NaN shows as 0. C++ leaves the conversion of NaN to an integer undefined, so it cannot
        // simply be cast.
        QCOMPARE(Rules::wholePercent(std::numeric_limits<double>::quiet_NaN()), u"0"_s);
        // The number passed in is the platform's cut and is printed as such; it is not turned into
        // the instructor's 80.
        QCOMPARE(Rules::revenueShareLine(20), u"Instructor Revenue Share (20% Platform Cut)"_s);
    }

    void pinInputs_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("valid");
        QTest::newRow("four characters") << u"580937"_s << u"1234"_s << u"1234"_s << true;
        // Each input is trimmed before it is measured and compared, so " 1234" and "1234 " count
        // as the same PIN.
        QTest::newRow("spaces around are trimmed") << u" 580937 "_s << u" 1234"_s << u"1234 "_s << true;
        QTest::newRow("letters are not refused") << u"pass"_s << u"abcd"_s << u"abcd"_s << true;
        // The two new entries match, so it is the length alone that fails: four characters pass
        // and three do not.
        QTest::newRow("three characters") << u"580937"_s << u"123"_s << u"123"_s << false;
        // Trimming leaves the current PIN empty, which is refused although the new PIN and its
        // confirmation are good.
        QTest::newRow("current of spaces") << u"   "_s << u"1234"_s << u"1234"_s << false;
        QTest::newRow("mismatch") << u"580937"_s << u"1234"_s << u"1235"_s << false;
        QTest::newRow("all empty") << QString() << QString() << QString() << false;
    }
    void pinInputs()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirmation);
        QTEST(Rules::pinInputsValid(current, next, confirmation), "valid");
    }

    // Every typed text gets its own stray spaces, so a field that is passed on untrimmed shows up
    // as a difference in the list below.
    void profileUpdateTrimsAndUpperCases()
    {
        Rules::TypedProfile typed;
        typed.name = u"  Dr. Meera Iyer "_s;
        typed.email = u" meera@example.com "_s;
        typed.qualification = u" Ph.D. "_s;
        typed.specialization = u" Physics"_s;
        typed.experience = u" 12 "_s;
        // Line breaks at the ends are trimmed like spaces; the text between them stays.
        typed.bio = u"\n Twelve years. \n"_s;
        typed.address = u" 14, 3rd Cross "_s;
        typed.city = u" Bengaluru "_s;
        typed.state = u" Karnataka "_s;
        typed.pinCode = u" 560011 "_s;
        typed.upiId = u" meera@okaxis "_s;
        typed.bankName = u" SBI "_s;
        typed.accountNumber = u" 30214567891 "_s;
        // The IFSC is the one field whose case changes: "  sbin0001234 " is sent as "SBIN0001234".
        typed.ifsc = u"  sbin0001234 "_s;
        typed.accountHolder = u" Meera Iyer "_s;
        typed.payoutMethod = u"upi"_s;
        typed.maskStudentMobile = true;
        const TeacherProfileUpdate update = Rules::profileUpdate(typed);
        // Both lists must keep the same order, as values are paired by position. Swapped fields,
        // such as city and state, would fail here too.
        QCOMPARE(QStringList({update.name, update.email, update.qualification, update.subjectSpecialization, update.bio,
                              update.address, update.city, update.state, update.pinCode, update.upiId, update.bankName,
                              update.bankAccountNumber, update.bankIfsc, update.bankAccountHolder, update.payoutMethod}),
                 QStringList({u"Dr. Meera Iyer"_s, u"meera@example.com"_s, u"Ph.D."_s, u"Physics"_s, u"Twelve years."_s,
                              u"14, 3rd Cross"_s, u"Bengaluru"_s, u"Karnataka"_s, u"560011"_s, u"meera@okaxis"_s, u"SBI"_s,
                              u"30214567891"_s, u"SBIN0001234"_s, u"Meera Iyer"_s, u"upi"_s}));
        QCOMPARE(update.experienceYears, std::optional<int>(12));
        QVERIFY(update.maskStudentMobile);
        // The typed profile gives no files, so the update leaves photo and CV unset.
        QVERIFY(!update.photo && !update.cv);

        // The same profile is used again with two values changed. Years that are not a whole
        // number are left out of the update instead of stopping it.
        typed.experience = u"4.5"_s;
        // The method is passed on as given, although the payout summary would show this one as
        // bank.
        typed.payoutMethod = u"cheque"_s;
        QCOMPARE(Rules::profileUpdate(typed).experienceYears, std::nullopt);
        QCOMPARE(Rules::profileUpdate(typed).payoutMethod, u"cheque"_s);
    }
};

// The rules work on plain values without widgets, so the test runs on a QCoreApplication and needs
// no display. The moc file is included below because the Q_OBJECT class is declared in this source
// file.
QTEST_GUILESS_MAIN(TeacherSettingsRulesTest)
#include "test_ui_teacher_settings_rules.moc"
