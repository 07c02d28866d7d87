#pragma once

#include "models/app_user.h"
#include "services/register_api.h"
#include "widgets/async_view.h"
#include "widgets/file_picker.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class BusyButton;
class BusyGuard;
class DropDown;
class FormField;
struct FieldErrors;
class RoleSwitch;

namespace RegisterViews {
class UploadButton;
} // namespace RegisterViews

// Applies for a student or teacher account. New accounts wait for approval,
// so nobody is signed in here; success leads back to the opening screen.
class RegisterScreen : public QWidget
{
    Q_OBJECT

public:
    explicit RegisterScreen(QWidget *parent = nullptr);
    ~RegisterScreen() override;

    AsyncViewBase *asyncView() const { return view_; }

private:
    QWidget *buildAppBar();
    QWidget *buildCard();

    // The media, or nothing when they could not be had.
    using Choices = std::optional<QList<MediumOption>>;
    static QCoro::Task<Choices> loadMediums();
    QWidget *showForm(const Choices &media);
    // Keeps the form hidden on the screen itself while no load shows it.
    void parkForm();
    QCoro::Task<> pickPhoto();
    QCoro::Task<> pickCv();
    QCoro::Task<> submit();
    // Busy from the passed check until the reply is shown or the success
    // dialog is closed.
    QCoro::Task<> send(BusyGuard busy, QCoro::Task<QString> registration);
    // Each field the form has takes the service's first message for it.
    void showRefusal(const FieldErrors &errors);
    // Closes the screen after the success dialog, back to the screen that opened it.
    void backToOpener();

    void selectRole(UserRole role);
    // Shows the state in the views.
    void refresh();

    UserRole role_ = UserRole::student;
    bool busy_ = false;
    std::optional<QString> errorMessage_;
    QList<MediumOption> media_;
    std::optional<QString> selectedMedium_;
    std::optional<PickedFile> photo_;
    std::optional<PickedFile> cv_;
    // The service's field errors by field key, shown under their fields.
    QHash<QString, QString> fieldErrors_;
    // Files refused when picked, by field key; they stand until a good pick,
    // since a submission does not take the file either.
    QHash<QString, QString> pickRefusals_;

    QLineEdit *name_;
    QLineEdit *mobile_;
    QLineEdit *email_;
    QLineEdit *state_;
    QLineEdit *city_;
    QLineEdit *pin_;
    QLineEdit *targetDegree_;
    QLineEdit *qualification_;
    QLineEdit *specialization_;
    QLineEdit *experience_;
    QPlainTextEdit *bio_;
    DropDown *medium_;

    AsyncView<Choices> *view_ = nullptr;
    QWidget *form_ = nullptr;
    RoleSwitch *roleSwitch_ = nullptr;
    QLabel *errorBox_ = nullptr;
    QWidget *studentPart_ = nullptr;
    QWidget *teacherPart_ = nullptr;
    FormField *emailField_ = nullptr;
    QHash<QString, FormField *> fields_;
    RegisterViews::UploadButton *photoButton_ = nullptr;
    RegisterViews::UploadButton *cvButton_ = nullptr;
    BusyButton *submit_ = nullptr;
};
