#pragma once

#include "widgets/video_surface.h"

#include <QPointer>

// A video surface on the web player module installed beside the client,
// loaded when the first surface is made, so that a client whose videos play
// in the helper process never loads the web engine.
class ModuleVideoSurface : public VideoSurface
{
    Q_OBJECT

public:
    // The module installed beside the client at `clientPath`.
    static QString moduleBeside(const QString &clientPath);
    // Makes every VideoSurface::create() build a surface on the module,
    // loading it the first time. Without the module, or when it does not
    // load, no surface is made and VideoSurface::unavailableReason() says why.
    static void install(const QString &modulePath);
    static QString missingText();
    static QString notLoadedText();

    void showPage(const QString &html) override;
    QString page() const override { return html_; }

    // The module's view, for tests.
    QWidget *player() const { return player_; }

private:
    ModuleVideoSurface(QWidget *player, QWidget *parent);

    QPointer<QWidget> player_;
    QString html_;
};
