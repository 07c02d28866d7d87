/*
 * Lays out a photo box with an upload button, a note and a refusal line, and runs the picking of a
 * photo. A pick stores the file, drops the old image, starts the decoding and emits changed; a
 * second changed follows when the image arrives. The field doesn't fill its photo box itself: the
 * owner listens to changed and passes the result of content to the box.
 */
#include "widgets/avatar_picker_field.h"

#include "theme/fonts.h"
#include "widgets/action_button.h"
#include "widgets/boxed_field.h"
#include "widgets/file_picker.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The same name creates the refusal label and addresses it when a refusal is told, so the two uses
// must agree.
const QString refusalName = QStringLiteral("uploadPhotoError");
constexpr int photoEdge = 64;

// The photo in the fill with a green check at its corner, in a holder of 70.
QWidget *checkedPhoto(const QColor &fill, AvatarBox **photo)
{
    auto *holder = new QWidget;
    holder->setFixedSize(70, 70);
    *photo = new AvatarBox(photoEdge, 18, fill, QColor(), 24, holder);
    (*photo)->setObjectName(QStringLiteral("formAvatar"));
    QWidget *check = iconTile(QStringLiteral("check_rounded"), 20, 14, QColor(0x16A34A), Qt::white, 10);
    check->setParent(holder);
    // The holder has no layout, so positions are fixed: the photo covers 0 to 64 and the check
    // starts at 50, reaching past the photo's corner. Being added later, the check lies on top.
    check->move(50, 50);
    return holder;
}

} // namespace

AvatarPickerField::AvatarPickerField(const QString &caption, const QColor &accent, const QString &note, QWidget *parent)
    : Panel(PanelLook{QColor(0xF8FAFC), QColor(0xE2E8F0), 16}, QMargins(16, 14, 16, 14), parent)
{
    column()->setSpacing(10);
    column()->addWidget(plainLabel(caption, Fonts::spaced(Fonts::inter(10.5, QFont::ExtraBold), 0.6), QColor(0x475569)));
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(checkedPhoto(accent, &photo_), 0, Qt::AlignVCenter);

    auto *actions = new QVBoxLayout;
    actions->setSpacing(6);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(8);
    ClickPanel *upload = actionButton(QStringLiteral("photo_camera_outlined"), QStringLiteral("Upload Photo"),
                                      ButtonLook{Qt::white, accent, QColor(0xBFDBFE), 10, 12, QMargins(14, 8, 14, 8)});
    upload->setObjectName(QStringLiteral("uploadPhoto"));
    upload->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(upload, &QAbstractButton::clicked, this, [this] { pick(); });
    buttons_->addWidget(upload);
    buttons_->addStretch(1);
    actions->addLayout(buttons_);
    actions->addWidget(BoxedField::note(note));
    actions->addWidget(pickRefusalLabel(refusalName, Fonts::inter(11, QFont::DemiBold), QColor(0xF43F5E)));
    row->addLayout(actions, 1);
    column()->addLayout(row);
}

void AvatarPickerField::addButton(QWidget *button)
{
    // The last entry is the stretch, so each new button goes just before it: with two entries the
    // index is 1, with three it is 2, which keeps the order of the calls.
    buttons_->insertWidget(buttons_->count() - 1, button);
}

AvatarContent AvatarPickerField::content(const QString &url, const QString &initial) const
{
    AvatarContent content;
    // Between the pick and the end of decoding image_ is empty, so a null image is passed on. It
    // still counts as picked and keeps the address picture and the initial from showing.
    content.picked = picked_ ? std::optional<QImage>(image_.value_or(QImage())) : std::nullopt;
    content.url = url;
    content.initial = initial;
    return content;
}

void AvatarPickerField::clear()
{
    picked_.reset();
    image_.reset();
    Q_EMIT changed();
}

// The field may be destroyed while the picker is open, so self is checked after the wait before
// any member is touched. A refused or cancelled pick leaves the earlier photo in place.
QCoro::Task<> AvatarPickerField::pick()
{
    QPointer<AvatarPickerField> self(this);
    std::optional<PickedFile> picked;
    try {
        picked = co_await pickFileOrTell(QStringLiteral("avatar"), PickFileType::image, {}, this, 3 * 1024 * 1024);
    } catch (const FileRefused &refused) {
        if (self)
            showPickRefusal(self, refusalName, refused.text());
        co_return;
    }
    if (!self || !picked)
        co_return;
    showPickRefusal(this, refusalName, std::nullopt);
    picked_ = std::move(picked);
    // The old image must go before changed is emitted, or content would show the previous photo
    // for the new file.
    image_.reset();
    decodePicked();
    Q_EMIT changed();
}

void AvatarPickerField::decodePicked()
{
    // Needs a picked file. The copy lets the callback tell whether the pick was replaced or
    // cleared meanwhile; passing this as the context keeps the callback from running on a
    // destroyed field.
    const QByteArray bytes = picked_->bytes;
    decodePickedPhoto(bytes, photoEdge, this, [this, bytes](const QImage &image) {
        // Only the photo still picked is shown.
        if (!picked_ || picked_->bytes != bytes)
            return;
        image_ = image;
        Q_EMIT changed();
    });
}
