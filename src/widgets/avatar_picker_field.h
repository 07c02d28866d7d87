#pragma once

#include "widgets/avatar_box.h"
#include "widgets/file_picker.h"
#include "widgets/panel.h"

#include <QCoroTask>
#include <QImage>
#include <QString>

#include <optional>

class QHBoxLayout;

// A profile form's photo: under its caption the photo with its check and,
// beside it, "Upload Photo" (and the buttons the form adds), the form's
// note and the line where a refused file is told. It holds the photo picked
// until the form forgets it, decoded off the GUI thread at the size shown.
class AvatarPickerField : public Panel
{
    Q_OBJECT

public:
    AvatarPickerField(const QString &caption, const QColor &accent, const QString &note, QWidget *parent = nullptr);

    // Puts the button after "Upload Photo".
    void addButton(QWidget *button);
    AvatarBox *photo() const { return photo_; }
    const std::optional<PickedFile> &picked() const { return picked_; }
    // What a photo box shows for this pick: the picked photo (blank while it
    // decodes), else the picture at the address, else the initial.
    AvatarContent content(const QString &url, const QString &initial) const;
    // Forgets the picked photo.
    void clear();

Q_SIGNALS:
    // A photo was picked or forgotten, or the picked one has been decoded.
    void changed();

private:
    QCoro::Task<> pick();
    void decodePicked();

    AvatarBox *photo_ = nullptr;
    QHBoxLayout *buttons_ = nullptr;
    std::optional<PickedFile> picked_;
    std::optional<QImage> image_;
};
