/*
 * Lets the teacher choose or drop a CV file and shows what is currently held. The constructor
 * builds the widgets once, and redraw() later sets the tile, the upload label and the remove
 * button from storedPath_ and picked_. Picking and removing change picked_ and emit changed()
 * without redrawing, so the owner has to call redraw() after that signal, and also after
 * setStoredPath() or clearPick().
 */
#include "screens/teacher/teacher_cv_section.h"

#include "screens/teacher/teacher_settings_views.h"
#include "theme/fonts.h"
#include "widgets/action_button.h"
#include "widgets/boxed_field.h"
#include "widgets/file_picker.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace TeacherSettingsViews;

namespace {

const QColor lineGrey(0xE2E8F0);
const QColor tint(0xF8FAFC);

const QString uploadText = QStringLiteral("Upload Resume / CV");
// Ties the label made in the constructor to the showPickRefusal() calls in pick(); both sides must
// use the same name.
const QString refusalName = QStringLiteral("uploadCvError");

ButtonLook uploadLook()
{
    return ButtonLook{Qt::white, accent, QColor(0xBFDBFE), 10, 12, QMargins(14, 8, 14, 8)};
}

} // namespace

TeacherCvSection::TeacherCvSection(QWidget *parent)
    : Panel(PanelLook{tint, lineGrey, 16}, QMargins(16, 14, 16, 14), parent)
{
    QVBoxLayout *lines = column();
    lines->setSpacing(10);
    lines->addWidget(plainLabel(QStringLiteral("CURRICULUM VITAE / RESUME (CV)"), sectionCaption(), slate));

    auto *tile = new Panel(PanelLook{Qt::white, lineGrey, 12}, QMargins(12, 10, 12, 10));
    tile->setObjectName(QStringLiteral("cvUploadedTile"));
    auto *tileRow = new QHBoxLayout;
    tileRow->setSpacing(10);
    tileRow->addWidget(iconTile(QStringLiteral("picture_as_pdf_rounded"), 34, 20, QColor(0xFEF2F2), red, 10));
    auto *tileTexts = new QVBoxLayout;
    tileTexts->setSpacing(1);
    tileTexts->addWidget(plainLabel(QStringLiteral("Curriculum Vitae (Uploaded)"), Fonts::inter(12.5, QFont::Bold), dark));
    tileTexts->addWidget(plainLabel(QStringLiteral("Verified Faculty Document"), Fonts::inter(11), green));
    tileRow->addLayout(tileTexts, 1);
    tile->column()->addLayout(tileRow);
    tile_ = tile;
    lines->addWidget(tile);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    ClickPanel *upload = actionButton(QStringLiteral("upload_file_outlined"), uploadText, uploadLook());
    upload->setObjectName(QStringLiteral("uploadCv"));
    // The label is found by its text, so this must run before redraw() puts a file name there.
    for (QLabel *label : upload->findChildren<QLabel *>()) {
        if (label->text() == uploadText)
            uploadLabel_ = label;
    }
    connect(upload, &QAbstractButton::clicked, this, [this] { pick(); });
    upload_ = upload;
    buttons->addWidget(upload, 1);
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("removeCv"));
    remove->setIcon(QIcon(iconOf(QStringLiteral("delete_outline_rounded"), 20, red)));
    remove->setIconSize(QSize(20, 20));
    remove->setAutoRaise(true);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setToolTip(QStringLiteral("Remove CV"));
    remove->setAccessibleName(QStringLiteral("Remove CV"));
    connect(remove, &QAbstractButton::clicked, this, [this] {
        picked_.reset();
        Q_EMIT changed();
    });
    remove_ = remove;
    buttons->addWidget(remove);
    lines->addLayout(buttons);
    lines->addWidget(BoxedField::note(QStringLiteral("Supported formats: PDF, DOC, DOCX (Max size: 5MB).")));
    lines->addWidget(pickRefusalLabel(refusalName, Fonts::inter(11, QFont::DemiBold), QColor(0xF43F5E)));
}

void TeacherCvSection::redraw()
{
    // A missing path and an empty one both hide the tile; a newly picked file does not affect it.
    tile_->setVisible(storedPath_ && !storedPath_->isEmpty());
    const QString label = picked_ ? QStringLiteral("Change File (") + picked_->filename + QLatin1Char(')') : uploadText;
    if (uploadLabel_)
        uploadLabel_->setText(label);
    upload_->setAccessibleName(label);
    remove_->setVisible(picked_.has_value());
}

// Runs as a coroutine: control returns to the event loop while the file is being chosen, and
// picked_ changes only after a successful pick.
QCoro::Task<> TeacherCvSection::pick()
{
    // The section can be destroyed during the wait, so each path after co_await checks this
    // pointer before touching a member.
    QPointer<TeacherCvSection> self(this);
    const QStringList documents{QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx")};
    std::optional<PickedFile> picked;
    try {
        // The limit is in bytes, 5 * 1024 * 1024 = 5242880, and together with the extensions must
        // agree with the formats note in the constructor.
        picked = co_await pickFileOrTell(QStringLiteral("cv"), PickFileType::custom, documents, this, 5 * 1024 * 1024);
    } catch (const FileRefused &refused) {
        if (self)
            showPickRefusal(self, refusalName, refused.text());
        co_return;
    }
    // Ending without a file keeps the earlier pick and emits nothing.
    if (!self || !picked)
        co_return;
    // A successful pick clears the message left by an earlier refusal.
    showPickRefusal(this, refusalName, std::nullopt);
    picked_ = std::move(picked);
    Q_EMIT changed();
}
