// The account side of the teacher portal: roster, doubts, messages,
// earnings with payout slips, profile and PIN.

#include "config.h"
#include "teacher_desk.h"
#include "utils/json_fields.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace TeacherSample {

namespace {

// Builds the payout slip's text for where the money goes. The stored method picks the form:
// exactly "bank" gives the bank name with the end of the account number, and any other value falls
// through to the UPI ID.
QString payoutDestination(const Object &details)
{
    if (Json::textForm(details, "payout_method") == QLatin1String("bank")) {
        const QString account = Json::textForm(details, "bank_account_number");
        // Shows the last four digits of the account, so "City Bank" with account "123456789012"
        // becomes "City Bank ••••9012". Passing both texts to one arg call fills the two places in
        // a single pass, so a percent sign and digit inside the bank name is not taken for a
        // placeholder.
        return QStringLiteral("%1 ••••%2").arg(Json::textForm(details, "bank_name"), account.right(4));
    }
    return QStringLiteral("UPI: ") + Json::textForm(details, "upi_id");
}

} // namespace

// Takes the same desk that addTeacherRoutes loaded, so what is saved here shows in the dashboard
// and course routes as well. The handlers that need the desk each hold a copy of the shared
// pointer, which keeps it alive after both registering functions have returned.
void addTeacherAccountRoutes(SampleService &service, const std::shared_ptr<TeacherDesk> &desk)
{
    // Sends each registration below through teacherRoute, which adds the account check and turns
    // exceptions into 422 replies. A handler given to the service directly would have neither.
    const auto route = [&service](const QByteArray &method, const QString &pattern, Handler handler) {
        teacherRoute(service, method, pattern, std::move(handler));
    };

    // The statistics describe the whole roster, while the search, course and status filters narrow
    // just the returned rows. With 10 students of whom 3 match, total_students is still 10.
    route("GET", QStringLiteral("/teacher/students"), [desk](SampleService::Call &call) {
        const QString search = queryValue(call.request, QStringLiteral("search"));
        const QString courseId = queryValue(call.request, QStringLiteral("course_id"));
        const QString status = queryValue(call.request, QStringLiteral("status"));
        Array rows;
        std::int64_t active = 0;
        for (const Value &item : desk->students) {
            const Object &row = item.get_object();
            // Runs before the filter, so active_enrollments does not shrink with the search. The
            // comparison adds 1 for an active student and 0 for another.
            active += Json::textForm(row, "status") == QLatin1String("active");
            // A row must pass all three filters, and an empty filter passes each row. The course
            // ID is compared in text form because the query value is text.
            if (matches(row, {"name", "mobile", "course_title"}, search)
                && (courseId.isEmpty() || Json::textForm(row, "course_id") == courseId)
                && (status.isEmpty() || Json::textForm(row, "status") == status))
                rows.push_back(row);
        }
        // Built once and used twice: for the filter's choices and for courses_count, which
        // therefore counts the teacher's courses rather than the courses found among the students.
        const Array courses = courseOptions(*desk);
        Object stats{{"total_students", std::int64_t(desk->students.size())},
                     {"active_enrollments", active},
                     {"courses_count", std::int64_t(courses.size())}};
        return SampleService::ok(Object{{"students", rows}, {"stats", stats}, {"courses", courses}});
    });

    route("GET", QStringLiteral("/teacher/doubts"), [desk](SampleService::Call &) {
        return SampleService::ok(Object{{"doubts", desk->doubts}});
    });

    route("POST", QStringLiteral("/teacher/doubts/([^/]+)/reply"), [desk](SampleService::Call &call) {
        // The pointer leads into the desk's own list, so the assignments below change the stored
        // doubt and a later GET shows them.
        Object *doubt = findById(desk->doubts, call.arg(1));
        if (!doubt)
            return notFound(QStringLiteral("Doubt"));
        // A request without a body is read as an empty object, so it ends in the same "Please
        // write a reply." answer as a blank message.
        const QString message = textOf(call.body().value_or(Object()), "message");
        if (message.isEmpty())
            return invalid(QStringLiteral("message"), QStringLiteral("Please write a reply."));
        // Taken once so that the reply's sent_at and the doubt's last_activity_at are equal. The
        // snippet keeps the first 80 characters of the message, and the message count is taken
        // after the new reply has been added, so a doubt with 2 replies then reports 3.
        const QString sentAt = now();
        (*doubt)["replies"].as_array().push_back(Object{{"sender_name", desk->teacher.at("name")},
                                                        {"sender_role", "teacher"},
                                                        {"message", Json::value(message)},
                                                        {"sent_at", Json::value(sentAt)}});
        (*doubt)["status"] = "answered";
        (*doubt)["unread"] = false;
        (*doubt)["last_activity_at"] = Json::value(sentAt);
        (*doubt)["last_message_snippet"] = Json::value(message.left(80));
        (*doubt)["total_messages_count"] = std::int64_t((*doubt)["replies"].as_array().size());
        // The doubt is copied into the reply after the edits, so the client gets the new status,
        // snippet and count without loading the list again.
        return SampleService::ok(Object{{"message", "Reply sent."}, {"doubt", *doubt}});
    });

    route("GET", QStringLiteral("/teacher/messages"), [desk](SampleService::Call &call) {
        const QString courseId = queryValue(call.request, QStringLiteral("course_id"));
        Array doubts;
        std::int64_t unreadStudent = 0, answered = 0;
        for (const Value &item : desk->doubts) {
            const Object &doubt = item.get_object();
            // Skips the doubt before anything is counted, so here the answered and unread figures
            // follow the chosen course, unlike the roster's statistics.
            if (!courseId.isEmpty() && Json::textForm(doubt, "course_id") != courseId)
                continue;
            unreadStudent += Json::boolean(doubt, "unread");
            answered += Json::textForm(doubt, "status") == QLatin1String("answered");
            doubts.push_back(doubt);
        }
        // Messages from the administration have no part in the course filter, so this figure is
        // the same whichever course is chosen. The role test leaves out the teacher's own messages
        // in the same list.
        std::int64_t unreadAdmin = 0;
        for (const Value &message : desk->messages) {
            const Object &m = message.get_object();
            unreadAdmin += !Json::boolean(m, "is_read") && Json::textForm(m, "sender_role") == QLatin1String("admin");
        }
        // The extra 1 stands for the administration thread, which counts as one conversation
        // however many messages it holds: 3 listed doubts give 4. The total_unread figure adds
        // both kinds, so 2 admin messages and 1 doubt give 3.
        Object stats{{"total_conversations", std::int64_t(doubts.size()) + 1},
                     {"answered_doubts", answered},
                     {"unread_admin", unreadAdmin},
                     {"unread_student", unreadStudent},
                     {"total_unread", unreadAdmin + unreadStudent}};
        return SampleService::ok(Object{{"admin_messages", desk->messages},
                                        {"student_doubts", doubts},
                                        {"stats", stats},
                                        {"courses", courseOptions(*desk)}});
    });

    route("POST", QStringLiteral("/teacher/messages/reply"), [desk](SampleService::Call &call) {
        const Object body = call.body().value_or(Object());
        // Just the message text is required; a blank subject is stored as it is.
        if (textOf(body, "message").isEmpty())
            return invalid(QStringLiteral("message"), QStringLiteral("Please write a message."));
        // Stored as already read because the teacher wrote it. The teacher role also keeps it out
        // of unread_admin in the GET route above.
        Object message{{"subject", Json::value(textOf(body, "subject"))},
                       {"message", Json::value(textOf(body, "message"))},
                       {"sender_role", "teacher"},
                       {"is_read", true},
                       {"created_at", Json::value(now())}};
        desk->messages.push_back(message);
        return SampleService::ok(Object{{"message", "Message sent to the administration desk."}, {"data", message}});
    });

    // Sets the flag on the whole list, the teacher's own messages included, so unread_admin is 0
    // on the next load. The unread flags of doubts are left alone; those are cleared by a reply to
    // the doubt.
    route("POST", QStringLiteral("/teacher/messages/mark-read"), [desk](SampleService::Call &) {
        for (Value &message : desk->messages)
            message.get_object()["is_read"] = true;
        return SampleService::ok(Object{{"message", "Messages marked as read."}});
    });

    // The totals cover all sales, whatever filters were sent, and the filters decide just which
    // sales are listed. The dashboard route sums the same list in the same way, so a change to the
    // sums here must be made there too.
    route("GET", QStringLiteral("/teacher/earnings"), [desk](SampleService::Call &call) {
        const QString courseId = queryValue(call.request, QStringLiteral("course_id"));
        const QString payoutStatus = queryValue(call.request, QStringLiteral("payout_status"));
        const QString search = queryValue(call.request, QStringLiteral("search"));
        Array earnings;
        double earned = 0, paidOut = 0, pending = 0, gross = 0, admin = 0;
        std::int64_t paidCount = 0;
        for (const Value &item : desk->earnings) {
            const Object &sale = item.get_object();
            // Each share is added to earned and to exactly one of paidOut and pending. Shares of
            // 700 paid and 350.5 unpaid give 1050.5 earned, 700 paid out and 350.5 pending.
            const double share = Json::number(sale, "teacher_amount");
            earned += share;
            (isPaid(sale) ? paidOut : pending) += share;
            paidCount += isPaid(sale);
            gross += Json::number(sale, "amount");
            admin += Json::number(sale, "admin_amount");
            // The value "paid" selects paid sales, and any other non-empty value selects all sales
            // that are not paid, so a sale with some third status is listed with the pending ones.
            const bool statusMatches = payoutStatus.isEmpty()
                || (payoutStatus == QLatin1String("paid") ? isPaid(sale) : !isPaid(sale));
            if (statusMatches && (courseId.isEmpty() || Json::textForm(sale, "course_id") == courseId)
                && matches(sale, {"order_ref", "student_name", "course_title"}, search))
                earnings.push_back(sale);
        }
        // Counts all sales rather than the listed ones, to fit paidCount. The pending count is
        // what remains: 5 sales with 2 paid leave 3.
        const auto count = std::int64_t(desk->earnings.size());
        // Rounding happens here, once for each total, so that rounding differences do not add up
        // over the sales. The two percentages are copied from the teacher's record and are not
        // worked out from the sums.
        Object stats{{"total_earned", money(earned)},
                     {"paid_out", money(paidOut)},
                     {"pending_payout", money(pending)},
                     {"total_gross_sales", money(gross)},
                     {"admin_earnings", money(admin)},
                     {"teacher_share_percentage", desk->teacher.at("teacher_payout_percentage")},
                     {"admin_commission_percentage", desk->teacher.at("admin_commission_percentage")},
                     {"total_count", count},
                     {"pending_count", count - paidCount},
                     {"paid_count", paidCount}};
        return SampleService::ok(Object{{"stats", stats},
                                        {"courses", courseOptions(*desk)},
                                        {"payout_details", desk->payoutDetails},
                                        {"earnings", earnings}});
    });

    route("GET", QStringLiteral("/teacher/earnings/payments/([^/]+)/payout-slip"), [desk](SampleService::Call &call) {
        const Object *sale = findById(desk->earnings, call.arg(1));
        if (!sale)
            return notFound(QStringLiteral("Payment"));
        // The date may be missing, as for a sale not yet paid out. The slip is still produced,
        // with an empty date and, when there is no reference, the text "Awaiting settlement".
        const std::optional<QDateTime> paidAt = Json::optDate(*sale, "paid_at");
        const QString reference = Json::textForm(*sale, "payout_reference", QStringLiteral("Awaiting settlement"));
        // The slip number comes from the ID in the path, so payment 17 gives "PS-17". The C locale
        // writes English month names whatever the machine's language, as in "5 Mar 2025". The
        // destination is read from the payout details held at the time of the request, while the
        // amounts come from the sale.
        Object slip{{"slip_number", Json::value(QStringLiteral("PS-%1").arg(call.arg(1)))},
                    {"order_number", sale->at("order_ref")},
                    {"transaction_ref", Json::value(reference)},
                    {"date", Json::value(paidAt ? QLocale::c().toString(paidAt->date(), QStringLiteral("d MMM yyyy")) : QString())},
                    {"teacher_name", desk->teacher.at("name")},
                    {"student_name", sale->at("student_name")},
                    {"course_title", sale->at("course_title")},
                    {"gross_amount", sale->at("amount")},
                    {"platform_commission", sale->at("admin_amount")},
                    {"net_payout", sale->at("teacher_amount")},
                    {"payout_destination", Json::value(payoutDestination(desk->payoutDetails))}};
        return SampleService::ok(Object{{"payout_slip", slip}});
    });

    // The checks all come before the first write, so a refused body leaves the stored details as
    // they were.
    route("POST", QStringLiteral("/teacher/earnings/payout-details"), [desk](SampleService::Call &call) {
        const Object body = call.body().value_or(Object());
        const QString method = textOf(body, "payout_method");
        if (method == QLatin1String("upi") && textOf(body, "upi_id").isEmpty())
            return invalid(QStringLiteral("upi_id"), QStringLiteral("Enter your UPI ID."));
        // Three missing fields share one answer, which is attached to the account number field.
        // The bank name is not among the required ones.
        if (method == QLatin1String("bank")
            && (textOf(body, "bank_account_number").isEmpty() || textOf(body, "bank_ifsc").isEmpty()
                || textOf(body, "bank_account_holder").isEmpty()))
            return invalid(QStringLiteral("bank_account_number"), QStringLiteral("Enter the account number, IFSC code and account holder."));
        // Reached by a missing or unknown method, since the two checks above apply just to their
        // own method.
        if (method != QLatin1String("upi") && method != QLatin1String("bank"))
            return invalid(QStringLiteral("payout_method"), QStringLiteral("Choose UPI or bank transfer."));
        // Writes all six keys, and a key absent from the body becomes blank text. Switching from
        // bank to UPI therefore clears the bank fields unless the client sends them again.
        for (const char *key : {"payout_method", "upi_id", "bank_name", "bank_account_number", "bank_ifsc", "bank_account_holder"})
            desk->payoutDetails[key] = Json::value(textOf(body, key));
        return SampleService::ok(Object{{"message", "Payout details saved."}, {"payout_details", desk->payoutDetails}});
    });

    route("GET", QStringLiteral("/teacher/profile"), [desk](SampleService::Call &) {
        // A copy, so that the payout details and percentages merged in below go to the client
        // without becoming part of the stored profile.
        Object reply = desk->profile;
        // Puts the payout fields at the top level of the reply, beside the profile's own. Where a
        // key exists in both, the payout value wins.
        for (const auto &entry : desk->payoutDetails)
            reply[entry.key()] = entry.value();
        reply["admin_commission_percentage"] = desk->teacher.at("admin_commission_percentage");
        reply["teacher_share_percentage"] = desk->teacher.at("teacher_payout_percentage");
        return SampleService::ok(reply);
    });

    route("POST", QStringLiteral("/teacher/profile"), [desk](SampleService::Call &call) {
        const Form form = formOf(call.request);
        // Checked before anything is written, so a form without a name changes nothing.
        // Form::value trims, so a name of spaces is refused too.
        if (form.value(QStringLiteral("name")).isEmpty())
            return invalid(QStringLiteral("name"), QStringLiteral("The name field is required."));
        Object &profile = desk->profile;
        // These fields are replaced on each save: a blank one and one missing from the form both
        // become null. The client must therefore send the whole form, not just what changed.
        for (const char *key : {"qualification", "subject_specialization", "bio", "address", "city", "state", "pin_code"}) {
            const QString value = form.value(QString::fromLatin1(key));
            profile[key] = value.isEmpty() ? Value(nullptr) : Json::value(value);
        }
        // The whole text must be an integer: "5" is stored as 5 and "0" as 0, while a blank or "5
        // years" fails the conversion and is stored as null.
        bool ok = false;
        const int years = form.value(QStringLiteral("experience_years")).toInt(&ok);
        profile["experience_years"] = ok ? Value(years) : Value(nullptr);
        // Just the text "1" switches masking on; a missing field or any other text switches it
        // off.
        profile["mask_student_mobile"] = form.value(QStringLiteral("mask_student_mobile")) == QLatin1String("1");
        // Unlike the fields above, a payout field missing from the form keeps its stored value.
        // One that is sent blank does overwrite it.
        for (const char *key : {"payout_method", "upi_id", "bank_name", "bank_account_number", "bank_ifsc", "bank_account_holder"}) {
            if (form.has(QString::fromLatin1(key)))
                desk->payoutDetails[key] = Json::value(form.value(QString::fromLatin1(key)));
        }
        // A reference into the stored profile, so the name, email and avatar set below are kept in
        // the desk.
        Object &user = profile["user"].as_object();
        user["name"] = Json::value(form.value(QStringLiteral("name")));
        user["email"] = Json::value(form.value(QStringLiteral("email")));
        // Without a new file the earlier address stays in place. The same holds for the CV below.
        if (form.files.contains(QStringLiteral("avatar")))
            user["avatar_url"] = Json::value(storedPath(*desk, QStringLiteral("avatars"), form.files.value(QStringLiteral("avatar"))));
        if (form.files.contains(QStringLiteral("cv")))
            profile["cv_path"] = Json::value(storedPath(*desk, QStringLiteral("cv"), form.files.value(QStringLiteral("cv"))));
        return SampleService::ok(Object{{"message", "Profile updated successfully."}, {"user", user}});
    });

    // Captures the service rather than the desk, because the PIN is held there. A changed PIN is
    // what the next request's current_pin is compared with.
    route("POST", QStringLiteral("/teacher/change-password"), [&service](SampleService::Call &call) {
        const Object body = call.body().value_or(Object());
        if (Json::textForm(body, "current_pin") != service.teacherPassword())
            return invalid(QStringLiteral("current_pin"), QStringLiteral("The current PIN is incorrect."));
        const QString pin = Json::textForm(body, "new_pin");
        // Static, so the pattern is built once and not on each request. It accepts "1234" and
        // "123456" and refuses "123" and "12a4".
        static const QRegularExpression digits(QStringLiteral("^\\d{4,6}$"));
        if (!digits.match(pin).hasMatch())
            return invalid(QStringLiteral("new_pin"), QStringLiteral("The new PIN must be 4 to 6 digits."));
        if (Json::textForm(body, "new_pin_confirmation") != pin)
            return invalid(QStringLiteral("new_pin_confirmation"), QStringLiteral("The PIN confirmation does not match."));
        // Reached after the current PIN, the new PIN's form and its confirmation have all passed,
        // so a failed check leaves the old PIN in force.
        service.setTeacherPassword(pin);
        return SampleService::ok(Object{{"message", "PIN changed successfully."}});
    });
}

} // namespace TeacherSample
