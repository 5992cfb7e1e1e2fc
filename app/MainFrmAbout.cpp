// The about page: version label, logos, licence text and its hidden copy sequence.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include "app/MainFrm.h"
#include "app/VersionInfo.h"
#include "png/GLDPNG.h"
#include "png/Stream.h"
#include "png/qt/GLDPNGQt.h"
#include "ui_MainFrm.h"

namespace {

// A PNG of the resources, read by the program's own decoder.
QImage LoadResourcePicture(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    tintwave::png::TCustomMemoryStream stream(bytes.constData(), bytes.size());
    tintwave::png::TGLDPNG graphic;
    graphic.LoadFromStream(stream);
    return tintwave::png::ToQImage(graphic);
}

QString ResourceText(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    return QString::fromUtf8(file.readAll());
}

}  // namespace

void TF_Main::LoadAboutPage() {
    ui->Image1->SetPicture(LoadResourcePicture(QStringLiteral(":/logos/Image1.png")));
    ui->Image2->SetPicture(LoadResourcePicture(QStringLiteral(":/logos/Image2.png")));
    ui->Label1->setText(GetVersionValue(QStringLiteral("LegalCopyright")));
    ui->HTLabel3->setText(GetVersionValue(QStringLiteral("HomePage")));
    ui->HTLabel4->setText(GetVersionValue(QStringLiteral("E-Mail")));

    ui->RE_Lisence->setPlainText(ResourceText(QStringLiteral(":/LICENSE.txt")));
    QPalette palette = ui->RE_Lisence->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    ui->RE_Lisence->setPalette(palette);
    ui->RE_Lisence->installEventFilter(this);
}

void TF_Main::ShowVersion() {
    // The product name on the first line, the rest indented on the second.
    ui->L_Version->setText(BuildVersionString(u'\n' + QString(9, u' ')));
    CopyKeyState = 0;
}

void TF_Main::RE_LisenceKeyDown(int key, Qt::KeyboardModifiers shift) {
    static constexpr int Sequence[] = {Qt::Key_C, Qt::Key_O, Qt::Key_P, Qt::Key_Y};
    // A key that is not the next letter, the Shift key's own press included, starts again.
    if (shift.testFlag(Qt::ShiftModifier) && CopyKeyState < 4 && key == Sequence[CopyKeyState]) {
        ++CopyKeyState;
    } else {
        CopyKeyState = 0;
    }
    if (CopyKeyState == 4)
        QGuiApplication::clipboard()->setText(BuildVersionString(QStringLiteral(" ")));
}
