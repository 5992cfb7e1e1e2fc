// The gradation strip: drawing, the colour-stop zones, the mouse, and the mode switch.
#include <QCursor>

#include "MainFrm.h"
#include "Startup.h"
#include "engine/Strip.h"
#include "engine/qt/QImageCanvas.h"
#include "ui_MainFrm.h"

using namespace tintwave;

namespace {

enum StripStop { NoStop = 0, StartStop = 1, EndStop = 2, MiddleStop = 3 };

// Each stop, in the order the zones are tested, with the colour it edits.
struct StopColor {
    int Stop;
    std::uint8_t ColorTarget;
    TColor GradationSettings::*Color;
};
constexpr StopColor StopColors[] = {
    {StartStop, 0, &GradationSettings::StartColor},
    {EndStop, 2, &GradationSettings::EndColor},
    {MiddleStop, 1, &GradationSettings::MiddleColor},
};

}  // namespace

void TF_Main::RedrawStrip() {
    QImageCanvas bitmap;
    bitmap.SetSize(ui->I_Gradation->width(), ui->I_Gradation->height());
    DrawGradationStrip(FSettings, bitmap);
    DrawStripMarkers(FSettings, bitmap);
    ui->I_Gradation->SetPicture(bitmap.Image());
}

// The insides of the marker squares; every bound is strict.
bool TF_Main::InStripZone(int stop, QPoint point) const {
    const int M = MarkerSize, m = M / 2;
    const int h = ui->I_Gradation->height() / 2;
    const int W = ui->I_Gradation->width(), w = W / 2;
    const int x = point.x(), y = point.y();
    if (!(h - m < y && y < h + m)) return false;
    switch (stop) {
        case StartStop:
            return 1 < x && x < M + 1;
        case EndStop:
            return W - M - 2 < x && x < W - 2;
        case MiddleStop:
            return FSettings.GradationMode == 1 && w - m < x && x < w + m;
        default:
            return false;
    }
}

void TF_Main::I_GradationMouseDown(Qt::MouseButton, QPoint point) {
    ui->I_Gradation->Tag = NoStop;
    for (const StopColor& stop : StopColors) {
        if (InStripZone(stop.Stop, point)) {
            ui->I_Gradation->Tag = stop.Stop;
            return;
        }
    }
}

void TF_Main::I_GradationMouseMove(QPoint point) {
    bool onStop = false;
    for (const StopColor& stop : StopColors) onStop = onStop || InStripZone(stop.Stop, point);
    ui->I_Gradation->setCursor(onStop ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TF_Main::I_GradationMouseUp(Qt::MouseButton button, QPoint point) {
    if (button != Qt::LeftButton) return;
    // Press and release must both fall on the same marker; Tag stays as the press left it.
    for (const StopColor& stop : StopColors) {
        if (!InStripZone(stop.Stop, point) || ui->I_Gradation->Tag != stop.Stop) continue;
        F_SetColor->ColorTarget = stop.ColorTarget;
        F_SetColor->CurrentColor = FSettings.*stop.Color;
        F_SetColor->ShowModal();
        RedrawStrip();
        RegenerateOutput();
        return;
    }
}

void TF_Main::SetGradationMode(int mode) {
    if (mode != 0 && mode != 1) return;
    FSettings.GradationMode = static_cast<std::uint8_t>(mode);
    ui->BB_GraModeChange->setText(QString::fromUtf8(mode == 1 ? "2色モード(&M)" : "3色モード(&M)"));
}

void TF_Main::ToggleGradationMode() {
    SetGradationMode(FSettings.GradationMode == 0 ? 1 : 0);
    RegenerateOutput();
    RedrawStrip();
}

void TF_Main::BB_GraModeChangeClick() { ToggleGradationMode(); }
