/*
 * Lists gallery entries for the payout details form: two that differ only in the chosen method and
 * one where a save is tried with no UPI ID. The details are parsed from a fixed JSON text, then
 * given the method.
 */
#include "gallery_teacher_payout_screens.h"

#include "screens/teacher/teacher_payout_details_screen.h"
#include "utils/json_tree.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// The sample teacher's details as the earnings page hands them over.
PayoutDetails sampleDetails(const QString &method)
{
    // The parsed result is used directly, so the text must stay valid JSON; line breaks may stand
    // between its parts but not inside a quoted value.
    PayoutDetails details = PayoutDetails::fromJson(*Json::parseObject(R"({"upi_id":"meera.iyer@okaxis",
        "bank_name":"State Bank of India","bank_account_number":"30214567891","bank_ifsc":"SBIN0001234",
        "bank_account_holder":"Meera Iyer"})"));
    // The JSON names no method, so it is set here.
    details.payoutMethod = method;
    return details;
}

// An empty UPI ID sent as it is: the sample service refuses it.
void saveWithoutUpiId(QWidget *screen)
{
    // Cleared before the save is pressed, so the empty value is what the form holds at the click.
    if (auto *upi = screen->findChild<QLineEdit *>(QStringLiteral("payoutUpiId")))
        upi->clear();
    if (auto *save = screen->findChild<QAbstractButton *>(QStringLiteral("payoutSave")))
        save->click();
}

} // namespace

QList<GalleryScreen> teacherPayoutGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("teacher-payout-details-upi"), GalleryAccount::teacher,
                    [] { return new TeacherPayoutDetailsScreen(sampleDetails(QStringLiteral("upi"))); }, {}, true});
    screens.append({QStringLiteral("teacher-payout-details-bank"), GalleryAccount::teacher,
                    [] { return new TeacherPayoutDetailsScreen(sampleDetails(QStringLiteral("bank"))); }, {}, true});
    screens.append({QStringLiteral("teacher-payout-details-refused"), GalleryAccount::teacher,
                    [] { return new TeacherPayoutDetailsScreen(sampleDetails(QStringLiteral("upi"))); }, saveWithoutUpiId,
                    true});
    return screens;
}
