#pragma once

#include "models/course.h"
#include "models/learning_node_option.h"
#include "models/medium_option.h"
#include "models/picked_file.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class AsyncViewBase;
class BusyButton;
class DropDown;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ClickPanel;

// Creates a course, or edits one's details when given it. The media and the
// learning-path nodes load first; everything goes as one multipart request.
// A new course goes on to its curriculum, replacing the form; an edit closes
// the form with true.
class TeacherCourseCreateScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherCourseCreateScreen(std::optional<Course> course = std::nullopt, QWidget *parent = nullptr);

    bool isEdit() const { return course_.has_value(); }
    // Whether the media and categories are loading.
    bool isLoading() const;
    bool isSaving() const { return saving_; }
    const std::optional<QString> &mediumId() const { return mediumId_; }
    const std::optional<QString> &learningNodeId() const { return learningNodeId_; }

private:
    void prefill(const Course &course);
    void adoptChoices(QList<MediumOption> mediums, QList<LearningNodeOption> nodes);
    QCoro::Task<> pickThumbnail();
    QCoro::Task<> submit();

    QWidget *buildForm();
    // Fills the drop-downs from the state, keeping the category within the medium.
    void showChoices();
    void showSaving();
    void chooseMedium(int index);

    std::optional<Course> course_;
    bool saving_ = false;
    QList<MediumOption> mediums_;
    QList<LearningNodeOption> nodes_;
    std::optional<QString> mediumId_;
    bool mediumChosen_ = false;
    std::optional<QString> learningNodeId_;
    std::optional<PickedFile> thumbnailFile_;
    QString level_ = QStringLiteral("Beginner");
    QString language_ = QStringLiteral("Hindi");

    AsyncViewBase *choices_ = nullptr;
    QPointer<QWidget> form_;
    QLineEdit *titleCtrl_;
    QLineEdit *subtitleCtrl_;
    QLineEdit *priceCtrl_;
    QLineEdit *discountPriceCtrl_;
    QLineEdit *durationCtrl_;
    QLineEdit *demoVideoCtrl_;
    QLineEdit *thumbnailUrlCtrl_;
    QPlainTextEdit *descriptionCtrl_;
    QPlainTextEdit *syllabusCtrl_;
    DropDown *medium_;
    DropDown *category_;
    DropDown *levelBox_;
    DropDown *languageBox_;
    ClickPanel *upload_;
    QLabel *uploadText_;
    BusyButton *save_;
};
