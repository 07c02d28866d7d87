#pragma once

#include "models/public_pages.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class BusyButton;
class FormField;

// The helpdesk page: the helpline, support e-mail and campus, each with a
// fixed fallback until the service's details arrive (and for good when they
// do not), and the enquiry form for the academic counsellors.
class PublicContactScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PublicContactScreen(QWidget *parent = nullptr);
    ~PublicContactScreen() override;

    AsyncView<ContactDetails> *asyncView() const { return view_; }

private:
    class InfoTile;

    // `rule` gives the message for a trimmed text that fails, nothing when it passes.
    using Rule = std::function<std::optional<QString>(const QString &)>;
    struct FieldCheck
    {
        FormField *field;
        Rule rule;
        // Shown under the field until the next press.
        std::optional<QString> message;
    };

    QWidget *buildForm();
    // The helpline, e-mail and campus tiles.
    QWidget *buildTiles(const ContactDetails &details);
    FormField *buildFormField(QWidget *input, const QString &hint, const QString &label, Rule rule);

    QCoro::Task<> submit();
    // Checks every field at once and keeps the messages; true when all pass.
    bool validate();
    // Shows the form's state.
    void refresh();

    bool busy_ = false;
    std::optional<QString> successMessage_;
    std::optional<QString> error_;

    QLineEdit *name_;
    QLineEdit *mobile_;
    QLineEdit *email_;
    QLineEdit *subject_;
    QPlainTextEdit *message_;

    AsyncView<ContactDetails> *view_ = nullptr;
    QWidget *successBox_ = nullptr;
    QLabel *successText_ = nullptr;
    QLabel *errorBox_ = nullptr;
    QList<FieldCheck> checks_;
    BusyButton *submit_ = nullptr;
};
