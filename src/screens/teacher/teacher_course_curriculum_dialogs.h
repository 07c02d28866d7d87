#pragma once

// The curriculum editor's dialogs: add a chapter, add or edit a video lesson,
// and confirm a lesson's removal. The editing dialogs send their request
// themselves and finish with Accepted only when it succeeded, or may have
// (the curriculum is then loaded again); a failure is shown in the page's
// message bar and the dialog stays open with its inputs.
// They keep no busy flag: every press sends a request of its own.

#include "models/course.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <exception>

class BusyButton;
class DropDown;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ToggleSwitch;

namespace CurriculumDialogs {

// A dialog of the editor as a white, rounded sheet over its page: as wide as
// asked but kept 16 pixels inside the page's window at the sides and 24 at
// the top and bottom, its content scrolling when the window is short.
class Sheet : public QDialog
{
    Q_OBJECT

protected:
    Sheet(int maxWidth, QWidget *page);

    // The column the content goes into.
    QVBoxLayout *column() const { return column_; }
    // The page that opened the dialog, or nullptr once it is gone.
    QWidget *page() const { return page_; }
    // The grey close cross of a header; it closes the dialog with Rejected.
    QPushButton *closeCross();

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitToWindow();

    int maxWidth_;
    QPointer<QWidget> page_;
    QScrollArea *scroll_;
    QWidget *content_;
    QVBoxLayout *column_;
};

// The frame the chapter and lesson dialogs share: a header with an icon tile,
// the title over the subtitle and a close cross; a divider; the fields; and
// "Cancel" beside the primary button.
class EditDialog : public Sheet
{
    Q_OBJECT

public:
    QAbstractButton *primaryButton() const;

protected:
    EditDialog(const QString &iconName, const QString &title, const QString &subtitle, const QString &primaryLabel,
               int gapAfterDivider, QWidget *page);

    QVBoxLayout *fields() const { return fields_; }
    // Tab goes down the header's cross, the editors in the given order and
    // the two buttons, as they stand; the first editor takes the focus.
    void orderTabs(const QList<QWidget *> &editors);
    // Runs on every press of the primary button.
    virtual void submit() = 0;
    // Closes with true after a request that succeeded, unless already closed.
    void succeed();
    // The failure in the page's message bar, while the dialog is still open.
    // One that may have gone through, told so about `what`, closes it with
    // true.
    void fail(const QString &prefix, const QString &what, const std::exception_ptr &failure);

private:
    QVBoxLayout *fields_;
    QAbstractButton *close_;
    QAbstractButton *cancel_;
    BusyButton *primary_;
};

class ChapterDialog final : public EditDialog
{
    Q_OBJECT

public:
    ChapterDialog(QString courseId, QWidget *page);

    QLineEdit *titleInput() const { return title_; }
    QPlainTextEdit *descriptionInput() const { return description_; }

private:
    void submit() override;
    QCoro::Task<> send(QString title, QString description);

    QString courseId_;
    QLineEdit *title_;
    QPlainTextEdit *description_;
};

class LessonDialog final : public EditDialog
{
    Q_OBJECT

public:
    // Adds a lesson to the chapter.
    LessonDialog(QString courseId, QString chapterId, QWidget *page);
    // Edits the lesson; its chapter stays.
    LessonDialog(const CourseLesson &lesson, QWidget *page);

    QLineEdit *titleInput() const { return title_; }
    QLineEdit *addressInput() const { return address_; }
    QLineEdit *durationInput() const { return duration_; }
    DropDown *providerInput() const { return providerBox_; }
    ToggleSwitch *previewSwitch() const { return preview_; }
    QString provider() const { return provider_; }

private:
    struct Hints
    {
        QString title;
        QString address;
    };

    void build(const Hints &hints);
    QWidget *buildPreviewBox();
    void showPreviewState();
    void submit() override;
    QCoro::Task<> send(LessonDraft draft);

    QString courseId_;
    QString chapterId_;
    // Empty while adding.
    QString lessonId_;
    QString provider_;
    QLineEdit *title_ = nullptr;
    QLineEdit *address_ = nullptr;
    QLineEdit *duration_ = nullptr;
    DropDown *providerBox_ = nullptr;
    ToggleSwitch *preview_ = nullptr;
    QWidget *previewBox_ = nullptr;
    QLabel *previewTile_ = nullptr;
};

// "Delete Lesson?": finishes with Accepted for "Delete", Rejected for "Cancel".
class DeleteLessonDialog final : public Sheet
{
    Q_OBJECT

public:
    explicit DeleteLessonDialog(QWidget *page);
};

} // namespace CurriculumDialogs
