// The gradation strip: drawing, the colour-stop zones, the mouse, and the mode switch.
#include <QCursor>

#include "app/MainFrm.h"
#include "colour/SetColor.h"
#include "engine/Strip.h"
#include "engine/qt/QImageCanvas.h"
#include "engine/qt/SystemColors.h"
#include "ui_MainFrm.h"

using namespace tintwave;

namespace {

enum StripStop { NoStop = 0, StartStop = 1, EndStop = 2, MiddleStop = 3 };

// Each stop, in the order the zones are tested, with the dialog target of its colour.
struct StopZone {
    int Stop;
    ColorStop Marker;
    std::uint8_t ColorTarget;
};
constexpr StopZone StopZones[] = {
    {StartStop, ColorStop::Start, 0},
    {EndStop, ColorStop::End, 2},
    {MiddleStop, ColorStop::Middle, 1},
};

// Inside the stop's marker square, where the strip shows one.
bool InStopZone(const StopZone& stop, const GradationSettings& settings, QSize strip,
                QPoint point) {
    return HasMarker(stop.Marker, settings) &&
           MarkerRect(stop.Marker, strip.width(), strip.height()).Encloses(point.x(), point.y());
}

}  // namespace

void TF_Main::RedrawStrip() {
    QImageCanvas bitmap;
    bitmap.SetSize(ui->I_Gradation->width(), ui->I_Gradation->height());
    DrawGradationStrip(FSettings, PaletteSystemColor, bitmap);
    DrawStripMarkers(FSettings, PaletteSystemColor, bitmap);
    ui->I_Gradation->SetPicture(bitmap.Image());
}

void TF_Main::I_GradationMouseDown(Qt::MouseButton, QPoint point) {
    const QSize strip = ui->I_Gradation->size();
    ui->I_Gradation->Tag = NoStop;
    for (const StopZone& stop : StopZones) {
        if (InStopZone(stop, FSettings, strip, point)) {
            ui->I_Gradation->Tag = stop.Stop;
            return;
        }
    }
}

void TF_Main::I_GradationMouseMove(QPoint point) {
    const QSize strip = ui->I_Gradation->size();
    bool onStop = false;
    for (const StopZone& stop : StopZones) {
        onStop = onStop || InStopZone(stop, FSettings, strip, point);
    }
    ui->I_Gradation->setCursor(onStop ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TF_Main::I_GradationMouseUp(Qt::MouseButton button, QPoint point) {
    if (button != Qt::LeftButton) return;
    const QSize strip = ui->I_Gradation->size();
    // Press and release must both fall on the same marker; Tag stays as the press left it.
    for (const StopZone& stop : StopZones) {
        if (!InStopZone(stop, FSettings, strip, point) || ui->I_Gradation->Tag != stop.Stop) {
            continue;
        }
        F_SetColor->ColorTarget = stop.ColorTarget;
        F_SetColor->CurrentColor = ColorAtStop(stop.Marker, FSettings);
        F_SetColor->ShowModal();
        RedrawStrip();
        RegenerateOutput();
        return;
    }
}

void TF_Main::SetGradationMode(ColorCount mode) {
    if (mode != ColorCount::Two && mode != ColorCount::Three) return;
    FSettings.GradationMode = mode;
    ui->BB_GraModeChange->setText(
        QString::fromUtf8(mode == ColorCount::Three ? "2色モード(&M)" : "3色モード(&M)"));
}

void TF_Main::ToggleGradationMode() {
    SetGradationMode(FSettings.GradationMode == ColorCount::Two ? ColorCount::Three
                                                                : ColorCount::Two);
    RegenerateOutput();
    RedrawStrip();
}

void TF_Main::BB_GraModeChangeClick() { ToggleGradationMode(); }
