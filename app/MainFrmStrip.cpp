// The gradation strip: drawing, the colour-stop zones, the mouse, and the mode switch.
#include <QCursor>
#include <QKeyEvent>
#include <algorithm>
#include <vector>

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

const StopZone& ZoneOf(ColorStop marker) {
    return *std::find_if(std::begin(StopZones), std::end(StopZones),
                         [marker](const StopZone& zone) { return zone.Marker == marker; });
}

// Inside the stop's marker square, where the strip shows one.
bool InStopZone(const StopZone& stop, const GradationSettings& settings, QSize strip,
                QPoint point) {
    return HasMarker(stop.Marker, settings) &&
           MarkerRect(stop.Marker, strip.width(), strip.height()).Encloses(point.x(), point.y());
}

}  // namespace

void TF_Main::RedrawStrip() {
    QImageCanvas bitmap;
    bitmap.SetDevicePixelRatio(devicePixelRatioF());
    bitmap.SetSize(ui->I_Gradation->width(), ui->I_Gradation->height());
    DrawGradationStrip(FSettings, PaletteSystemColor, bitmap);
    DrawStripMarkers(FSettings, PaletteSystemColor, bitmap);
    ui->I_Gradation->SetPicture(bitmap.Image());
    ShowChosenStop();
}

void TF_Main::ShowChosenStop() {
    if (!HasMarker(FChosenStop, FSettings)) FChosenStop = ColorStop::Start;
    const MarkerSquare square =
        MarkerRect(FChosenStop, ui->I_Gradation->width(), ui->I_Gradation->height());
    // One pixel outside the marker's outline, clear of the colour it edits.
    ui->I_Gradation->SetFocusRect(QRect(QPoint(square.left - 1, square.top - 1),
                                        QPoint(square.right + 1, square.bottom + 1)));
}

void TF_Main::EditStop(ColorStop stop) {
    FChosenStop = stop;
    F_SetColor->ColorTarget = ZoneOf(stop).ColorTarget;
    F_SetColor->CurrentColor = ColorAtStop(stop, FSettings);
    F_SetColor->ShowModal();
    RedrawStrip();
    RegenerateOutput();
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
        EditStop(stop.Marker);
        return;
    }
}

// Left and Right choose among the stops shown, in their order on the strip; Enter and Space act
// as a click on the chosen stop's marker.
void TF_Main::I_GradationKeyDown(QKeyEvent* event) {
    std::vector<ColorStop> shown;
    for (const ColorStop stop : {ColorStop::Start, ColorStop::Middle, ColorStop::End}) {
        if (HasMarker(stop, FSettings)) shown.push_back(stop);
    }
    const auto chosen = std::find(shown.begin(), shown.end(), FChosenStop) - shown.begin();
    switch (event->key()) {
        case Qt::Key_Left:
            FChosenStop = shown[static_cast<std::size_t>(std::max<std::ptrdiff_t>(chosen - 1, 0))];
            ShowChosenStop();
            break;
        case Qt::Key_Right:
            FChosenStop = shown[static_cast<std::size_t>(
                std::min<std::ptrdiff_t>(chosen + 1, std::ssize(shown) - 1))];
            ShowChosenStop();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            EditStop(FChosenStop);
            break;
        default:
            return;
    }
    event->accept();
}

void TF_Main::SetGradationMode(ColorCount mode) {
    if (mode != ColorCount::Two && mode != ColorCount::Three) return;
    FSettings.GradationMode = mode;
    ui->BB_GraModeChange->setText(mode == ColorCount::Three ? tr("2色モード(&M)")
                                                            : tr("3色モード(&M)"));
}

void TF_Main::ToggleGradationMode() {
    SetGradationMode(FSettings.GradationMode == ColorCount::Two ? ColorCount::Three
                                                                : ColorCount::Two);
    RegenerateOutput();
    RedrawStrip();
}

void TF_Main::BB_GraModeChangeClick() { ToggleGradationMode(); }
