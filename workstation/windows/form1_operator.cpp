// TForm1's operator, sounds and display: the login and the operator icon, the sound
// module with Sound_Btn and the speaker icon, and the on-screen display.
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

#include "mainwindow/dm_qt_sounds.h"
#include "workstation/client_settings.h"
#include "workstation/cur_user.h"
#include "workstation/osd_logic.h"
#include "workstation/windows/form1.h"
#include "workstation/windows/login_form.h"
#include "workstation/windows/osd.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {

namespace {

// A speaker; the muted one crossed out in red.
QPixmap Speaker_Picture(bool muted) {
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath speaker;
  speaker.moveTo(2, 7);
  speaker.lineTo(6, 7);
  speaker.lineTo(11, 2);
  speaker.lineTo(11, 18);
  speaker.lineTo(6, 13);
  speaker.lineTo(2, 13);
  speaker.closeSubpath();
  painter.fillPath(speaker, QColor(0x30, 0x30, 0x30));
  if (muted) {
    painter.setPen(QPen(QColor(0xD0, 0x10, 0x10), 2));
    painter.drawLine(13, 6, 19, 14);
    painter.drawLine(19, 6, 13, 14);
  } else {
    painter.setPen(QPen(QColor(0x10, 0x70, 0xD0), 1.6));
    painter.drawArc(QRectF(9, 6, 6, 8), -60 * 16, 120 * 16);
    painter.drawArc(QRectF(9, 3, 10, 14), -60 * 16, 120 * 16);
  }
  return pixmap;
}

// Sound_Btn for the sound module: its tag, its picture, its click.
class TSound_Btn_Adapter final : public TSound_Button {
 public:
  explicit TSound_Btn_Adapter(QPushButton* button) : button_(button) {}
  int Tag() const override { return button_->property("tag").isValid() ? button_->property("tag").toInt() : Tag_Normal; }
  void Set_Tag(int tag) override { button_->setProperty("tag", tag); }
  void Set_Visible(bool visible) override { button_->setVisible(visible); }
  void Set_Picture(const QString& name) override {
    button_->setProperty("picture", name);
    button_->setIcon(QIcon(Speaker_Picture(name == QLatin1String("MUTED_IMG"))));
  }
  void Set_Click(std::function<void()> click) override {
    QObject::disconnect(connection_);
    if (click) connection_ = QObject::connect(button_, &QPushButton::clicked, button_, std::move(click));
  }

 private:
  QPushButton* button_;
  QMetaObject::Connection connection_;
};

}  // namespace

TSound_Player_Factory TForm1::Make_Sound_Player = [] { return std::make_shared<Tdm_qt_sounds>(); };

void TForm1::Create_Sounds_And_OSD() {
  // The sound module with Sound_Btn; without an audio device it stays silent.
  sound_btn_ = std::make_unique<TSound_Btn_Adapter>(Sound_Btn);
  sound_btn_->Set_Tag(TSound_Button::Tag_Normal);
  sound_dm1_ = std::make_unique<Tsound_dm1>(Make_Sound_Player);
  sound_dm1_->Sound_Set_Mute_Button(sound_btn_.get());
  connect(&sec_timer_, &QTimer::timeout, this, [this] { Sound_Button_Second(*sound_btn_); });

  // The display: three times the size of Label8's font, green, centred, bottom right.
  osd_ = std::make_unique<TOSD>();
  QFont font = osd_->Text_Font();
  const QFont label = Label8->font();
  if (label.pointSizeF() > 0) font.setPointSizeF(label.pointSizeF() * 3);
  else font.setPixelSize(label.pixelSize() * 3);
  osd_->Set_Font(&font, false);
  osd_->Set_Colour(QColor(0, 255, 0));
  osd_->Set_Alignment(OSD_Align_Centre);
  osd_->Set_Placement(OSD_Bottom_Right);

  // The operator: the gate's login updates the icon; the icon logs in and out.
  gate_.Update_User_Icon = [this] { Update_User_Icon(); };
  connect(STATUS_BAR_USER_Img, &QToolButton::clicked, this, [this] { gate_.User_Icon_Click(Session_Ready); });
}

void TForm1::Show_OSD_Text(const QString& text, int ms, TOSD_Colour colour) {
  if (!osd_) return;
  osd_->Set_Colour(colour == TOSD_Colour::Red ? QColor(255, 0, 0) : QColor(0, 255, 0));
  osd_->Show(QStringLiteral("[ZENTO Client]\r") + text, ms);
}

void TForm1::Speaker_Click() {
  Mute = !Mute;
  Set_Icon(STATUS_BAR_SPEAKER_Img, Mute ? 4 : 3);
  if (Mute && sound_dm1_) sound_dm1_->Sound_Stop_All();
  Save_Client_Settings();
}

bool TForm1::Do_Login() {
  return ws::Do_Login(this, [this](const TReq_Bytes& request) { return link_.Send_Request_Rec(request); }, language_);
}

void TForm1::Update_User_Icon() {
  const TUser_Icon icon = User_Icon(Server_Options.MULTI_USER, Cur_User_AA, Cur_User_Name);
  Set_Icon(STATUS_BAR_USER_Img, icon.Image, icon.Hint);
  if (icon.View_Rights && View_Rights_Changed) View_Rights_Changed(*icon.View_Rights);
  // The grid's switches follow the operator's rights.
  if (Server_Options.MULTI_USER) Ws_Main_View().Refresh_Room_Grid();
}

}  // namespace zento::ws
