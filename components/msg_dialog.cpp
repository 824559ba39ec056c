/*
 * Builds the message dialog for one request and positions it on the screen. The constructor
 * decodes the flags, and for a known button set it runs build, which creates and sizes all
 * widgets, and then place, which needs that final size. Positions come from the layout functions
 * and are relative to the body, which sits below the optional title strip. The widgets belong to
 * their Qt parents; the button list and the default and cancel pointers only refer to them. Enter
 * and Escape are turned into clicks on these buttons, so the keyboard and the mouse take the same
 * path to a modal result.
 */
#include "components/msg_dialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "components/color_logic.h"
#include "components/msg_box_logic.h"
#include "components/msg_icons.h"
#include "components/panel_as_caption.h"
#include "components/rx_speed_button.h"

namespace zento {

namespace {

constexpr int Title_Height = 20;
constexpr QSize Button_Size(75, 25);

// The body: a caption panel with a gradient from olive to a light khaki in 32 bands and
// a lowered bevel 3 pixels inside its edges.
TPanelAsCaption* Make_Body(QWidget* parent) {
  auto* body = new TPanelAsCaption(parent);
  body->setObjectName(QStringLiteral("Body"));
  body->SetBevelOuter(bvNone);
  body->SetGradient(true);
  body->SetSteps(32);
  body->SetStartColor(clOlive);
  body->SetEndColor(Rgb_Color(0xBD, 0xBB, 0x79));
  return body;
}

void Add_Bevel(QWidget* body) {
  auto* bevel = new QFrame(body);
  bevel->setObjectName(QStringLiteral("Bevel"));
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bevel->setLineWidth(1);
  bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Reads the body's size at this moment, so the body must have its final geometry before this is
  // called.
  bevel->setGeometry(body->rect().adjusted(3, 3, -3, -3));
  // The bevel is created last and would otherwise lie on top of the icon, text and buttons.
  bevel->lower();
}

QString Button_Name(QChar letter) {
  switch (letter.unicode()) {
    case u'y': return QStringLiteral("YesBtn");
    case u'n': return QStringLiteral("NoBtn");
    case u'c': return QStringLiteral("CancelBtn");
    case u'o': return QStringLiteral("OkBtn");
    case u'r': return QStringLiteral("RetryBtn");
    case u'a': return QStringLiteral("AbortBtn");
    default: return QStringLiteral("IgnoreBtn");
  }
}

// A button of the dialog: flat, with an outline at rest so that it reads as a button
// on the body, lit while the mouse is over it, and the focus mark of every speed button.
class TMsg_Dialog_Button : public TRxSpeedButton {
 public:
  using TRxSpeedButton::TRxSpeedButton;

 protected:
  // Lets the base class draw the button first and then adds a half-transparent outline at rest or
  // a faint fill under the mouse. In any other state the base drawing stays as it is.
  void paintEvent(QPaintEvent* event) override {
    TRxSpeedButton::paintEvent(event);
    const TButtonState state = State();
    if (state != bsInactive && state != bsUp) return;
    QPainter painter(this);
    QColor ink = palette().color(QPalette::ButtonText);
    if (state == bsInactive) {
      ink.setAlpha(130);
      painter.setPen(ink);
      painter.setBrush(Qt::NoBrush);
      // A one pixel pen draws the right and bottom edges just outside the given rectangle, so it
      // is shrunk by one to keep them visible.
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
      ink.setAlpha(45);
      painter.fillRect(rect().adjusted(1, 1, -1, -1), ink);
    }
  }
};

// The pair must be replaced before the single carriage return; the other way round, each "\r\n"
// would become two line breaks.
QString Shown_Text(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

TMsg_Dialog::TMsg_Dialog(const TMsg_Request& request, QWidget* owner)
    : TDialogBase(owner, Qt::Dialog | Qt::FramelessWindowHint |
                         (request.stay_on_top ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())) {
  setObjectName(QStringLiteral("MsgDialog"));
  const TMsg_Flags flags = Read_Msg_Flags(request.flags);
  // Leaves the object without buttons, title or body and with Valid() false, so callers must check
  // Valid() before showing it.
  if (Msg_Button_Letters(flags.button_set).isEmpty()) return;
  valid_ = true;
  icon_ = flags.icon;
  QFont font(QStringLiteral("Verdana"), 10);
  // Must precede build, which derives the title and text fonts from font() and measures the text
  // with them.
  setFont(font);
  build(request);
  place(request, owner);
}

// Works from the text outwards: the text's size places the buttons, the buttons give the client
// size, and only then do the dialog, the title strip and the body get their geometry. Relies on
// the constructor having rejected unknown button sets.
void TMsg_Dialog::build(const TMsg_Request& request) {
  const TMsg_Flags flags = Read_Msg_Flags(request.flags);
  const QString letters = Msg_Button_Letters(flags.button_set);
  Fill_Msg_Button_Captions();

  const bool titled = !request.caption.isEmpty();
  const int body_top = titled ? Title_Height : 0;
  if (titled) {
    auto* title = new QLabel(request.caption, this);
    title->setObjectName(QStringLiteral("TitleStrip"));
    // A caption can carry outside text (a guest's name): never read as markup.
    title->setTextFormat(Qt::PlainText);
    QFont title_font = font();
    title_font.setPointSize(font().pointSize() + 2);
    title_font.setBold(true);
    title->setFont(title_font);
    title->setAutoFillBackground(true);
    QPalette colours = title->palette();
    colours.setColor(QPalette::Window, QColor(100, 100, 100));
    colours.setColor(QPalette::WindowText, QColor(255, 255, 0));
    title->setPalette(colours);
    title->setContentsMargins(4, 0, 4, 0);
  }
  TPanelAsCaption* body = Make_Body(this);

  const QPixmap icon = Msg_Icon(icon_);
  QFont text_font = font();
  text_font.setBold(true);
  const QFontMetrics metrics(text_font);
  const QString text = Shown_Text(request.text);
  // The huge rectangle keeps lines from being limited by width, so only the text's own line breaks
  // count. An empty text still gets the height of one line.
  const QSize natural =
      text.isEmpty() ? QSize(0, metrics.height())
                     : metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextExpandTabs, text).size();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int half_screen = screen ? screen->geometry().width() / 2 : 640;
  // The lambda is called only when the text would pass half the screen. With a 1920 pixel screen
  // and a 32 pixel icon the text starts at 66, so it wraps at 960 - 66 = 894 pixels. It measures
  // with the label's bold font; another font would give a wrong height.
  const TMsg_Text_Place text_place = Place_Msg_Text(icon.size(), natural, half_screen, [&](int width) {
    return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignCenter, text)
        .height();
  });
  if (!icon.isNull()) {
    auto* image = new QLabel(body);
    image->setObjectName(QStringLiteral("Image"));
    image->setPixmap(icon);
    image->setGeometry(text_place.icon);
  }
  auto* label = new QLabel(text, body);
  label->setObjectName(QStringLiteral("Message"));
  label->setFont(text_font);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(text_place.word_wrap);
  // Text from a caller is shown literally, and so matches the plain text measured above.
  label->setTextFormat(Qt::PlainText);
  QPalette text_colours = label->palette();
  text_colours.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(text_colours);
  label->setGeometry(text_place.text);

  // The title strip is passed as false because these positions are relative to the body; its
  // height is added to the client size below.
  const TMsg_Button_Place button_place = Place_Msg_Buttons(static_cast<int>(letters.size()), Button_Size,
                                                           text_place.text.left(), text_place.text_right,
                                                           text_place.y, false);
  for (int i = 0; i < letters.size(); ++i) {
    const QChar letter = letters[i];
    auto* button = new TMsg_Dialog_Button(body);
    button->setObjectName(Button_Name(letter));
    button->SetFlat(true);
    button->SetTransparent(true);
    button->SetCaption(Msg_Letter_Caption(letter));
    button->SetModalResult(Msg_Letter_Result(letter));
    button->setCursor(Qt::PointingHandCursor);
    // Lets the buttons take focus by Tab and by click, which Enter depends on, since it presses
    // the focused button.
    button->setFocusPolicy(Qt::StrongFocus);
    QPalette button_colours = button->palette();
    button_colours.setColor(QPalette::ButtonText, Qt::white);
    button->setPalette(button_colours);
    button->setGeometry(QRect(button_place.buttons[static_cast<size_t>(i)], Button_Size));
    buttons_.push_back(button);
    // Escape presses Cancel, or the OK of a box that has nothing else. "yn" and "ari" have
    // neither, so the pointer stays null there.
    if (letter == u'c' || letters == QLatin1String("o")) cancel_button_ = button;
  }
  // Must follow the same fallback as Msg_Default_Result: a default button beyond the set becomes
  // the first one.
  const int default_index = flags.default_button < letters.size() ? flags.default_button : 0;
  default_button_ = buttons_[static_cast<size_t>(default_index)];
  default_button_->setFocus();

  const QSize client(button_place.client.width(), button_place.client.height() + body_top);
  setFixedSize(client);
  if (auto* title = findChild<QLabel*>(QStringLiteral("TitleStrip"))) title->setGeometry(0, 0, client.width(), Title_Height);
  body->setGeometry(0, body_top, client.width(), client.height() - body_top);
  Add_Bevel(body);
}

// Centres on the owner's frame if that was asked for and the frame is valid, otherwise on the
// available area of the owner's screen, or of the primary screen without an owner. With no screen
// at all the dialog is not moved.
void TMsg_Dialog::place(const TMsg_Request& request, QWidget* owner) {
  QRect around;
  if (request.position == TMsg_Position::Owner_Form_Center && owner) around = owner->frameGeometry();
  if (!around.isValid()) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) around = screen->availableGeometry();
  }
  if (around.isValid()) move(around.center() - QPoint(width() / 2, height() / 2));
}

void TMsg_Dialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* button = qobject_cast<TRxSpeedButton*>(focusWidget())) button->Click();
      // Enter is consumed even when no button has the focus, so it never reaches QDialog.
      return;
    case Qt::Key_Escape:
      if (cancel_button_) cancel_button_->Click();
      // QDialog would reject the dialog on Escape. Returning here keeps a box without a cancel
      // button open until a real choice is made.
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace zento
