/*
 * Paints buttons, texts and a backdrop on one widget and turns mouse and keyboard input into
 * entered, left and pressed signals. buttons_ holds the buttons of all pages in paint order,
 * index_ finds them by name, and shownPage_ decides which can be painted or hit. A change in which
 * buttons exist or show ends in buttonsChanged(), which settles the focus policy and repaints.
 * Hover, hold and keyboard focus are remembered as names, not pointers, because the list may be
 * rebuilt between two events.
 */
#include "platform/qt/ButtonPanelWidget.h"

#include <QAccessible>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "platform/qt/AccessibleOrder.h"
#include "platform/qt/FocusRing.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/PictureFiles.h"
#include "platform/qt/PictureWidget.h"

namespace drillbook::platform {
namespace {

constexpr qint16 kOff = 3;
constexpr qint16 kDown = 1;
const QColor kFace(212, 208, 200);
const QColor kFaceDown(189, 185, 177);
const QColor kLight(255, 255, 255);
const QColor kDark(64, 64, 64);
// Laid over a picture button while it is down.
const QColor kPressedShade(0, 0, 0, 96);

// Swapping the two colours is what makes the same four lines look raised or sunken. The bottom and
// right edges come last and so own the corners they share with the others.
void Bevel(QPainter& painter, const QRect& r, bool sunken) {
    const QColor topLeft = sunken ? kDark : kLight;
    const QColor bottomRight = sunken ? kLight : kDark;
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

ButtonPanelWidget::ButtonPanelWidget(QWidget* parent) : QWidget(parent), toolTip_(this) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    labelFont_ = font();
    labelColors_.fill(QColor(0, 0, 0));
    // An invalid colour means no shadow: paintLabel() tests for it before drawing one.
    labelColors_[kLabelShadow] = QColor();
}

QRect ButtonPanelWidget::buttonRect(const QString& name) const {
    const PanelButton* b = find(name);
    // A button that is off or on another page has an empty rectangle; one covered by a picture
    // keeps its own, though shownButtons() leaves it out.
    if (!b || b->state == kOff || b->page != shownPage_) return QRect();
    return b->rect;
}

int ButtonPanelWidget::buttonState(const QString& name) const {
    const PanelButton* b = find(name);
    // -1 stands for an unknown name. A button on a page not shown still reports its state.
    return b ? b->state : -1;
}

QStringList ButtonPanelWidget::buttonNames() const {
    QStringList names;
    for (const PanelButton& b : buttons_) {
        if (b.page == shownPage_) names.push_back(b.name);
    }
    return names;
}

QStringList ButtonPanelWidget::shownButtons() const {
    QStringList names;
    for (const PanelButton& b : buttons_) {
        if (reachable(b)) names.push_back(b.name);
    }
    return names;
}

QString ButtonPanelWidget::focusedButton() const { return hasFocus() ? keyFocus_ : QString(); }

int ButtonPanelWidget::indexOf(const QString& name) const { return index_.value(name, -1); }

void ButtonPanelWidget::reindex() {
    index_.clear();
    for (int i = 0; i < buttons_.size(); ++i) {
        // With the names A, B, A the first A keeps its entry at 0, so a lookup by name gives the
        // earliest button.
        if (!index_.contains(buttons_[i].name)) index_.insert(buttons_[i].name, i);
    }
}

// The pointer leads into buttons_ and is good only until the list changes, so it must not be used
// after a signal whose handler may add or remove buttons.
const PanelButton* ButtonPanelWidget::find(const QString& name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &buttons_[i];
}

void ButtonPanelWidget::setScript(const QVector<PanelButton>& buttons) {
    buttons_.clear();
    for (PanelButton b : buttons) {
        // Script buttons go on the unnamed page, the one shown below, whatever page they came
        // with.
        b.page.clear();
        buttons_.push_back(std::move(b));
    }
    reindex();
    shownPage_.clear();
    building_ = false;
    buttonsChanged();
}

void ButtonPanelWidget::beginPage(const QString& page) {
    buttons_.erase(std::remove_if(buttons_.begin(), buttons_.end(),
                                  [&](const PanelButton& b) { return b.page == page; }),
                   buttons_.end());
    // Removing buttons shifts those behind them, so the index must be rebuilt before the next
    // lookup by name.
    reindex();
    buildingPage_ = page;
    // Until endPage(), addButton() puts buttons on this page whichever page is shown, so one page
    // can be built while another is on the screen.
    building_ = true;
    buttonsChanged();
}

void ButtonPanelWidget::endPage() { building_ = false; }

void ButtonPanelWidget::showPage(const QString& page) {
    // The buttons of the page left behind stay in the list, so it can be shown again without being
    // rebuilt.
    shownPage_ = page;
    buttonsChanged();
}

void ButtonPanelWidget::addButton(PanelButton button) {
    button.page = building_ ? buildingPage_ : shownPage_;
    // Names are looked up across all pages. A button of the same name is replaced where it stands,
    // keeping its place in the paint and Tab order, and moves to the page chosen above.
    const int same = indexOf(button.name);
    if (same >= 0) {
        buttons_[same] = std::move(button);
    } else {
        // Must come before push_back, while size() is still the new button's position.
        index_.insert(button.name, static_cast<int>(buttons_.size()));
        buttons_.push_back(std::move(button));
    }
    buttonsChanged();
}

void ButtonPanelWidget::setButtonState(const QString& name, qint16 state) {
    const int i = indexOf(name);
    if (i < 0 || buttons_[i].state == state) return;
    // Taken before the change, since only a move into or out of the down state is announced. A
    // move from down to off is not: the button can no longer be reached.
    const bool wasDown = buttons_[i].state == kDown;
    buttons_[i].state = state;
    buttonsChanged();
    if (wasDown != (state == kDown) && reachable(buttons_[i])) {
        // A screen reader hears a box checked or a set chosen.
        QAccessible::State changed;
        changed.checked = true;
        changed.pressed = true;
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(accessibleIndex(name));
        QAccessible::updateAccessibility(&event);
    }
    // A button switched off under the keyboard focus hands the focus on, as Tab would.
    if (state == kOff && hasFocus() && keyFocus_ == name) focusNextPrevChild(true);
}

void ButtonPanelWidget::setButtonToolTip(const QString& name, const QString& text) {
    const int i = indexOf(name);
    // Needs no repaint: the text is read when the pointer next enters the button.
    if (i >= 0) buttons_[i].toolTip = text;
}

void ButtonPanelWidget::setButtonLabel(const QString& name, const QString& text) {
    const int i = indexOf(name);
    if (i < 0) return;
    buttons_[i].label = text;
    update();
}

void ButtonPanelWidget::pressButton(const QString& name) {
    const PanelButton* b = find(name);
    // Keyboard and screen reader both press through here, so neither can press a button that is
    // off, covered or on another page, nor any button of a disabled or hidden panel.
    if (!b || !reachable(*b) || !isEnabled() || !isVisible()) return;
    toolTip_.hide();
    emit buttonPressed(name, indexText(name));
}

void ButtonPanelWidget::focusButton(const QString& name) {
    const PanelButton* b = find(name);
    if (!b || !reachable(*b)) return;
    if (hasFocus()) {
        setKeyFocus(name);
        return;
    }
    // Kept by focusInEvent for a focus that comes neither by Tab nor by the mouse.
    keyFocus_ = name;
    setFocus(Qt::OtherFocusReason);
}

QString ButtonPanelWidget::drawnText(int index) const {
    return index >= 0 && index < texts_.size() ? texts_[index].text : QString();
}

QRect ButtonPanelWidget::drawnTextRect(int index) const {
    if (index < 0 || index >= texts_.size()) return QRect();
    const DrawnText& t = texts_[index];
    // Measures with the same origin, alignment and oversized box that paintEvent() draws with, so
    // the rectangle fits the text on the screen.
    return QFontMetrics(t.font).boundingRect(QRect(t.topLeft, QSize(100000, 100000)),
                                             Qt::AlignLeft | Qt::AlignTop, t.text);
}

void ButtonPanelWidget::setBackdrop(const QImage& picture, const QSize& size,
                                    const QPoint& panelPos) {
    // A file still waiting to be loaded would otherwise replace this picture at the next paint.
    pendingPicture_.reset();
    background_ = picture;
    // Cut from the top left corner and never larger than the picture: a size of 800x600 with a
    // 640x480 picture gives 640x480.
    backgroundSource_ = QRect(QPoint(0, 0), size).intersected(picture.rect());
    // Shows the part of the backdrop that lies behind the panel: for a panel at (100, 50) the
    // offset is (-100, -50), so the picture's pixel (100, 50) lands on the panel's (0, 0).
    backgroundOffset_ = -panelPos;
    texts_.clear();
    update();
}

void ButtonPanelWidget::setPicture(const QImage& picture) {
    pendingPicture_.reset();
    background_ = picture;
    backgroundSource_ = picture.rect();
    backgroundOffset_ = QPoint(0, 0);
    texts_.clear();
    update();
}

void ButtonPanelWidget::setPictureFile(const std::string& path) {
    setPicture(QImage());
    // Must follow setPicture(), which clears the pending path. The old picture goes at once; the
    // new one is fetched in paintEvent().
    pendingPicture_ = path;
    PictureFiles::Prefetch(path);
}

void ButtonPanelWidget::drawText(const QPoint& topLeft, const QString& text, const QFont& font,
                                 const QColor& color) {
    // Texts are drawn again at each paint until the next picture clears them. Their position here
    // is the index that drawnText() and drawnTextRect() take.
    texts_.push_back({topLeft, text, font, color});
    update();
}

void ButtonPanelWidget::setLabelAlignment(Qt::Alignment horizontal, Qt::Alignment vertical) {
    labelHorizontal_ = horizontal;
    labelVertical_ = vertical;
    update();
}

void ButtonPanelWidget::setLabelFont(const QFont& font) {
    labelFont_ = font;
    update();
}

void ButtonPanelWidget::setLabelColor(int index, const QColor& color) {
    if (index < kLabelUp || index > kLabelDisabled) return;
    labelColors_[static_cast<std::size_t>(index)] = color;
    update();
}

bool ButtonPanelWidget::pressable(const PanelButton& b) const {
    return b.state != kOff && b.page == shownPage_;
}

// Stricter than pressable(), which decides painting and mouse hits: this one decides where the
// keyboard stops and what a screen reader is offered.
bool ButtonPanelWidget::reachable(const PanelButton& b) const {
    if (!pressable(b)) return false;
    // The centre stands for the whole button: a picture over one corner leaves it reachable, one
    // over the centre does not. isHidden() is asked rather than isVisible(), so that the answer
    // does not depend on the panel itself being on the screen.
    const QPoint centre = b.rect.center();
    for (const QObject* child : children()) {
        const auto* cover = qobject_cast<const PictureWidget*>(child);
        if (cover && !cover->isHidden() && cover->geometry().contains(centre)) return false;
    }
    return true;
}

// The index of a button among the panel's accessible children, where the drawn texts come first:
// with two texts, the button at place 1 has index 3. Held controls take places too, so the
// position in buttons_ would not do.
int ButtonPanelWidget::accessibleIndex(const QString& name) {
    const QVector<FocusPath::Place> places = AccessibleOrder(this).panelPlaces(this);
    for (qsizetype i = 0; i < places.size(); ++i) {
        if (places[i].widget == this && places[i].button == name) {
            return drawnTextCount() + static_cast<int>(i);
        }
    }
    return -1;
}

QString ButtonPanelWidget::hit(const QPoint& pos) const {
    // Later buttons are painted over earlier ones, so the search from the back finds the one on
    // top.
    for (int i = static_cast<int>(buttons_.size()) - 1; i >= 0; --i) {
        const PanelButton& b = buttons_[i];
        if (pressable(b) && b.rect.contains(pos)) return b.name;
    }
    return QString();
}

QVector<int> ButtonPanelWidget::pressableOrder() const {
    QVector<int> order;
    for (int i = 0; i < buttons_.size(); ++i) {
        if (reachable(buttons_[i])) order.push_back(i);
    }
    return order;
}

QString ButtonPanelWidget::indexText(const QString& name) const {
    // Counts from 1 over the buttons of all pages: the button at position 4 gives "5", an unknown
    // name "0".
    return QString::number(indexOf(name) + 1);
}

void ButtonPanelWidget::buttonsChanged() {
    const bool any = !pressableOrder().isEmpty();
    setFocusPolicy(any ? Qt::StrongFocus : Qt::NoFocus);
    // A button removed under the mouse loses its hold. One that setScript() replaces by another of
    // the same name keeps it, as this runs after the new list is in place.
    if (!held_.isEmpty() && !find(held_)) held_.clear();
    update();
}

void ButtonPanelWidget::setHover(const QString& name, const QPoint& globalPos) {
    if (name == hover_) return;
    const QString old = hover_;
    // Set before the signals go out, so that a handler already finds the new hover. The tooltip is
    // requested before them too, while the button found is sure to be there.
    hover_ = name;
    toolTip_.hide();
    if (const PanelButton* b = find(name)) toolTip_.request(b->toolTip, globalPos);
    update();
    // Copies: a handler may change or clear the buttons.
    if (!old.isEmpty()) emit buttonLeft(old, indexText(old));
    if (!name.isEmpty()) emit buttonEntered(name, indexText(name));
}

// Reports the keyboard's moves with the same left and entered signals as the mouse's. tellReader
// is false while Qt has yet to announce the panel's own focus.
void ButtonPanelWidget::setKeyFocus(const QString& name, bool tellReader) {
    if (name == keyFocus_) return;
    const QString old = keyFocus_;
    keyFocus_ = name;
    update();
    // A screen reader follows the keyboard from button to button.
    if (tellReader) tellFocus();
    if (!old.isEmpty()) emit buttonLeft(old, indexText(old));
    if (!name.isEmpty()) emit buttonEntered(name, indexText(name));
}

void ButtonPanelWidget::tellFocus() {
    // May run from the event queue after the focus has moved on, and then has nothing to tell.
    if (!hasFocus() || keyFocus_.isEmpty()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(accessibleIndex(keyFocus_));
    QAccessible::updateAccessibility(&event);
}

void ButtonPanelWidget::mouseMoveEvent(QMouseEvent* event) {
    setHover(hit(event->position().toPoint()), event->globalPosition().toPoint());
}

void ButtonPanelWidget::leaveEvent(QEvent*) { setHover(QString(), QPoint()); }

void ButtonPanelWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    toolTip_.hide();
    held_ = hit(event->position().toPoint());
    // The focus follows the click to the button.
    if (!held_.isEmpty() && hasFocus()) setKeyFocus(held_);
    update();
}

void ButtonPanelWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Copied and cleared before the signal, so a handler that rebuilds the buttons finds no hold
    // left over.
    const QString held = held_;
    held_.clear();
    update();
    // A press counts when it ends on the button it began on, even if the pointer left it in
    // between.
    if (held.isEmpty() || hit(event->position().toPoint()) != held) return;
    emit buttonPressed(held, indexText(held));
}

void ButtonPanelWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !keyFocus_.isEmpty()) {
        pressButton(keyFocus_);
        return;
    }
    // Other keys, and these three while no button has the focus, go on to the parent as usual.
    QWidget::keyPressEvent(event);
}

void ButtonPanelWidget::focusInEvent(QFocusEvent* event) {
    const QVector<int> order = pressableOrder();
    if (order.isEmpty()) return;
    QString target;
    // Backtab enters at the last button, Tab at the first and a click at the button under the
    // pointer. Otherwise the button that had the focus before gets it back if it can still be
    // reached, or else the first does.
    if (event->reason() == Qt::BacktabFocusReason) {
        target = buttons_[order.back()].name;
    } else if (event->reason() == Qt::TabFocusReason) {
        target = buttons_[order.front()].name;
    } else if (const QString clicked = hit(mapFromGlobal(QCursor::pos()));
               event->reason() == Qt::MouseFocusReason && !clicked.isEmpty()) {
        target = clicked;
    } else {
        const PanelButton* kept = find(keyFocus_);
        target = kept && reachable(*kept) ? keyFocus_ : buttons_[order.front()].name;
    }
    // focusOutEvent() leaves the old name in place. Without clearing it, returning to the same
    // button would look like no change and send no buttonEntered, and going to another would send
    // buttonLeft a second time.
    keyFocus_.clear();
    setKeyFocus(target, false);
    // Qt tells a screen reader of the panel's own focus once this returns; the button's focus
    // is told after that, so that the reader stays on the button.
    QMetaObject::invokeMethod(
        this, [this] { tellFocus(); }, Qt::QueuedConnection);
}

void ButtonPanelWidget::focusOutEvent(QFocusEvent*) {
    // The name is kept for the focus to come back to; focusedButton() reports nothing in the
    // meantime.
    if (keyFocus_.isEmpty()) return;
    const QString old = keyFocus_;
    update();
    emit buttonLeft(old, indexText(old));
}

bool ButtonPanelWidget::focusNextPrevChild(bool next) {
    // The window's own path through its controls, when it has one, takes Tab from here.
    const auto* form = qobject_cast<const FormWidget*>(parentWidget());
    if (form && form->hasFocusPath()) return QWidget::focusNextPrevChild(next);
    // Tab walks through the buttons first, then leaves the panel.
    if (hasFocus()) {
        const QVector<int> order = pressableOrder();
        const auto pos = std::find(order.begin(), order.end(), indexOf(keyFocus_));
        // With buttons 0, 2 and 5 reachable and the focus on 2, Tab goes to 5 and Backtab to 0. At
        // either end, or when the focused button can no longer be reached, the focus leaves the
        // panel.
        if (pos != order.end()) {
            if (next && pos + 1 != order.end()) {
                setKeyFocus(buttons_[*(pos + 1)].name);
                return true;
            }
            if (!next && pos != order.begin()) {
                setKeyFocus(buttons_[*(pos - 1)].name);
                return true;
            }
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void ButtonPanelWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // A disabled widget gets no mouse release, so a hold kept here would leave the button
        // painted down.
        held_.clear();
        toolTip_.hide();
        update();
    }
    QWidget::changeEvent(event);
}

void ButtonPanelWidget::paintEvent(QPaintEvent*) {
    if (pendingPicture_) {
        const std::string path = *pendingPicture_;
        // Taken out before loading, so that later paints do not ask for the file again.
        pendingPicture_.reset();
        background_ = PictureFiles::Image(path);
        backgroundSource_ = background_.rect();
    }
    QPainter painter(this);
    if (!background_.isNull()) {
        painter.drawImage(backgroundSource_.topLeft() + backgroundOffset_, background_,
                          backgroundSource_);
    }
    for (const DrawnText& t : texts_) {
        painter.setFont(t.font);
        painter.setPen(t.color);
        painter.drawText(QRect(t.topLeft, QSize(100000, 100000)),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t.text);
    }
    for (const PanelButton& b : buttons_) {
        if (pressable(b)) paintButton(painter, b);
    }
}

void ButtonPanelWidget::paintButton(QPainter& painter, const PanelButton& b) const {
    // A held button rises again while the pointer is off it, showing that a release there will not
    // press it.
    const bool down = b.state == kDown || (held_ == b.name && hover_ == b.name);
    const QRect r = b.rect;
    if (b.picture.isNull()) {
        painter.fillRect(r, down ? kFaceDown : kFace);
        Bevel(painter, r.adjusted(0, 0, -1, -1), down);
        paintLabel(painter, b, r.adjusted(2, 2, -2, -2).translated(down ? 1 : 0, down ? 1 : 0),
                   down);
    } else {
        painter.drawImage(r, b.picture);
        if (down) {
            painter.fillRect(r, kPressedShade);
            Bevel(painter, r.adjusted(0, 0, -1, -1), true);
        }
        if (!b.label.isEmpty())
            paintLabel(painter, b, r.translated(down ? 1 : 0, down ? 1 : 0), down);
    }
    if (hasFocus() && keyFocus_ == b.name) DrawFocusRing(painter, r.adjusted(1, 1, -1, -1));
}

void ButtonPanelWidget::paintLabel(QPainter& painter, const PanelButton& b, const QRect& area,
                                   bool down) const {
    // A button with neither picture nor label shows its name. A picture button without a label
    // does not come here.
    const QString text = b.label.isEmpty() ? b.name : b.label;
    QColor color = labelColors_[kLabelUp];
    // The first match wins: disabled before down, down before focus, focus before hover. A button
    // with both focus and hover takes the focus colour.
    if (!isEnabled()) {
        color = labelColors_[kLabelDisabled];
    } else if (down) {
        color = labelColors_[kLabelDown];
    } else if (hasFocus() && keyFocus_ == b.name) {
        color = labelColors_[kLabelFocus];
    } else if (hover_ == b.name) {
        color = labelColors_[kLabelHover];
    }
    const int flags = static_cast<int>(labelHorizontal_ | labelVertical_) | Qt::TextWordWrap;
    painter.setFont(labelFont_);
    // Drawn first and one pixel to the right and down, so that the label lies over its shadow.
    if (labelColors_[kLabelShadow].isValid()) {
        painter.setPen(labelColors_[kLabelShadow]);
        painter.drawText(area.translated(1, 1), flags, text);
    }
    painter.setPen(color);
    painter.drawText(area, flags, text);
}

}  // namespace drillbook::platform
