#include "pms/pms_link.h"

#include <QMetaObject>
#include <QThread>

#include "core/settings.h"
#include "devicelink/services/window_handles.h"
#include "pms/fias_client_type.h"
#include "pms/fias_key_answers.h"
#include "core/frames/fias_key_job.h"
#include "pms/fias_log_files.h"
#include "platform/message_ids.h"
#include "platform/cp1253.h"
#include "platform/messages.h"

namespace zento {

TPms_Link::TPms_Link() = default;

TPms_Link::~TPms_Link() {
  End_Slice_Commit();
  Drop_Waiting_Records();
  client_.reset();
}

void TPms_Link::Log_FIAS_PMS(const QString& text) { Log_FIAS_PMS_Line(text); }

void TPms_Link::Send_RE_RS(int32_t room_name, char letter, int status) {
  if (client_) client_->Send_RE_RS(room_name, letter, status);
}

void TPms_Link::Send_RE_DN(int32_t room_name, char letter, bool dnd) {
  // The link lives on the main thread; a connection thread's call is handed over.
  if (QThread::currentThread() != thread()) {
    QMetaObject::invokeMethod(this, [this, room_name, letter, dnd] { Send_RE_DN(room_name, letter, dnd); },
                              Qt::QueuedConnection);
    return;
  }
  if (client_) client_->Send_RE_DN(room_name, letter, dnd);
}

void TPms_Link::Send_KA_Text(FIAS_Rec rec, int status, const QString& text, uint32_t key_number) {
  if (!client_) return;
  // The PMS hears of nothing before the rows written before it are committed.
  End_Slice_Commit();
  Fias_Set_String(rec, fias_offset::Text, fias_length::Text, Cp1253_Encode(text).left(int(fias_length::Text)).toStdString());
  client_->Send_KA(rec, status, key_number);
}

int TPms_Link::FIAS_Send_Key_Answer(int code, const FIAS_Rec& request) {
  TFias_Key_Answer answer;
  if (client_ && Fias_Key_Result_Answer(code, answer)) Send_KA_Text(request, answer.Status, answer.Text);
  return code;
}

void TPms_Link::FIAS_Send_KA(const FIAS_Rec& request, uint32_t key_number) {
  if (client_) Send_KA_Text(request, KA_OK, QString(), key_number);
}

int TPms_Link::FIAS_Answer_Key_Job(const Key_Job_Rec& job) {
  FIAS_Rec request{};
  Key_Job_To_FIAS_Rec(job, request);
  return FIAS_Send_Key_Answer(job[key_job_offset::Result], request);
}

void TPms_Link::FIAS_Send_KA_OK_For_Job(const Key_Job_Rec& job) {
  if (!client_) return;
  FIAS_Rec request{};
  Key_Job_To_FIAS_Rec(job, request);
  uint32_t key_id = 0;
  for (int i = 3; i >= 0; --i) key_id = (key_id << 8) | job[key_job_offset::Key_Id + std::size_t(i)];
  FIAS_Send_KA(request, key_id);
}

void TPms_Link::Create_FIAS_Client() {
  if (!client_) {
    client_ = std::make_unique<TFIAS_Client_Type>(mainWindowHandle(), Settings.FIAS_PORT);
    client_->On_State = [this](int state) { ready_.store(state == FIAS_STATE_READY); };
    client_->On_Icon_Blink = [this](int n) { Blink(n); };
  }
  Update_FIAS_Icon();
  if (const WindowHandle settings = Window_Handles().Settings_Window(); settings != No_Window)
    PostMessage(settings, WM_FIAS_CLIENT_STATE, static_cast<uintptr_t>(client_->State()), 0);
}

void TPms_Link::Free_FIAS_Client() {
  // What waits of a burst belongs to this link: the stop does not wait for it. What the
  // slice applied stays.
  End_Slice_Commit();
  Drop_Waiting_Records();
  if (client_) {
    // Gone for every call the closing wait lets in (the main timer, a room state).
    const std::unique_ptr<TFIAS_Client_Type> client = std::move(client_);
    ready_.store(false);
    client->Send_LE();
    // A PMS that is slow to read still gets the LE, even with bytes of its own still
    // unread here.
    client->Close_Link();
  }
  Update_FIAS_Icon();
  if (const WindowHandle settings = Window_Handles().Settings_Window(); settings != No_Window)
    PostMessage(settings, WM_FIAS_CLIENT_STATE, 0, 0);
}

void TPms_Link::FIAS_Tick() {
  // The icon counts down before the step, so that a blink of the step itself (a lost
  // ready link) shows until the next tick.
  Blink(0);
  if (client_) client_->Step();
}

bool TPms_Link::Send_DR() { return client_ && client_->Send_DR(); }

void TPms_Link::Blink(int n) {
  icon_.Blink(n, ready_.load());
  Look_Changed();
}

void TPms_Link::Look_Changed() const {
  if (look_changed_) look_changed_();
}

void TPms_Link::Update_FIAS_Icon() {
  icon_.Update();
  icon_hint_ = icon_.Visible() ? FIAS_Hint_Text().Image_Hint : QString();
  Look_Changed();
}

void TPms_Link::On_FIAS_Socket_State(int, int new_state) {
  client_label_ = Fias_Client_Label_Text(new_state);
  client_label_hint_ = Fias_Client_Label_Hint();
  Look_Changed();
}

TPms_Link_Look TPms_Link::Pms_Link_Look() const {
  return {icon_.Visible(), icon_.Picture(), icon_hint_, client_label_, client_label_hint_};
}

}  // namespace zento
