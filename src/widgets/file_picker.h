#pragma once

#include "services/picked_file.h"

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;

enum class PickFileType { image, custom };

// Opens the single-file dialog (without blocking) filtered to images or to the
// given extensions ("pdf", "doc"); nothing when the user cancels. Custom without
// extensions throws std::invalid_argument; an unreadable file throws ClientError.
QCoro::Task<std::optional<PickedFile>> pickFile(QString field, PickFileType type,
                                                QStringList allowedExtensions = {}, QWidget *parent = nullptr);

// pickFile for a screen: a failure is told on the screen's message bar (when the
// screen is still there) and gives nothing, as a cancel does.
QCoro::Task<std::optional<PickedFile>> pickFileOrTell(QString field, PickFileType type, QStringList allowedExtensions,
                                                      QWidget *screen);

using FilePickerForTesting =
    std::function<std::optional<PickedFile>(const QString &field, PickFileType type, const QStringList &allowedExtensions)>;

// Tests answer the dialog in advance: while set, pickFile returns what it
// gives and opens nothing. An empty function restores the dialog.
void setFilePickerForTesting(FilePickerForTesting picker);
