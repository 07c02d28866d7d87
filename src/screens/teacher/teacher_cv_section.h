#pragma once

#include "models/picked_file.h"
#include "widgets/panel.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

class QAbstractButton;
class QLabel;

// The settings form's CV: the tile of the CV the profile holds, "Upload
// Resume / CV" (which names the file picked), removing the pick, the formats
// and the line where a refused file is told. It holds the file picked until
// the form forgets it.
class TeacherCvSection : public Panel
{
    Q_OBJECT

public:
    explicit TeacherCvSection(QWidget *parent = nullptr);

    // The CV the profile holds; none, or an empty path, hides its tile.
    void setStoredPath(const std::optional<QString> &path) { storedPath_ = path; }
    const std::optional<PickedFile> &picked() const { return picked_; }
    // Forgets the picked file; the owner redraws.
    void clearPick() { picked_.reset(); }
    // Brings the tile and the buttons up to date with the section's state.
    void redraw();

Q_SIGNALS:
    // A file was picked or the pick removed.
    void changed();

private:
    QCoro::Task<> pick();

    std::optional<PickedFile> picked_;
    std::optional<QString> storedPath_;
    QWidget *tile_ = nullptr;
    QAbstractButton *upload_ = nullptr;
    QPointer<QLabel> uploadLabel_;
    QAbstractButton *remove_ = nullptr;
};
