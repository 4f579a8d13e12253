/*
 * Lays child widgets out by docking. Each entry holds an alignment and a fixed size, and
 * setGeometry hands out the contents rectangle in passes. Top entries go first, from the top down.
 * Left entries follow from the left edge, then Right entries from the right edge inward. Client
 * entries come last and get whatever rectangle remains. Entries keep insertion order, which sets
 * their order within each pass, and hidden items take no room. Items added through addItem get no
 * alignment, so no pass places them.
 */
#include "frontends/qt/windows/align_layout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

namespace orlune::qt {

AlignLayout::AlignLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

// Deletes every layout item the layout owns; the widgets themselves are only referred to by those
// items.
AlignLayout::~AlignLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void AlignLayout::AddAligned(QWidget* widget, Alignment alignment, int size) {
    addChildWidget(widget);
    // The entry owns this new QWidgetItem until takeAt hands it out.
    entries_.append({new QWidgetItem(widget), alignment, size});
    invalidate();
}

void AlignLayout::SetAlignment(QWidget* widget, Alignment alignment) {
    for (Entry& entry : entries_)
        if (entry.item->widget() == widget) entry.alignment = alignment;
    invalidate();
}

void AlignLayout::addItem(QLayoutItem* item) { entries_.append({item, Alignment::None, 0}); }

QLayoutItem* AlignLayout::itemAt(int index) const {
    return index >= 0 && index < entries_.size() ? entries_[index].item : nullptr;
}

QLayoutItem* AlignLayout::takeAt(int index) {
    if (index < 0 || index >= entries_.size()) return nullptr;
    return entries_.takeAt(index).item;
}

int AlignLayout::count() const { return static_cast<int>(entries_.size()); }

QSize AlignLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const Entry& entry : entries_) {
        if (entry.alignment == Alignment::Top) height += entry.size;
        if (entry.alignment == Alignment::Left || entry.alignment == Alignment::Right) width += entry.size;
    }
    return {width, height};
}

QSize AlignLayout::minimumSize() const { return {0, 0}; }

void AlignLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    QRect free = contentsRect();
    const auto visible = [](const Entry& entry) { return !entry.item->isEmpty(); };
    for (const Entry& entry : entries_) {
        if (entry.alignment != Alignment::Top || !visible(entry)) continue;
        // A size taller than the remaining height is cut down to it, so later Top entries, and the
        // free rectangle, can end up 0 high.
        const int height = std::min(entry.size, free.height());
        entry.item->setGeometry(QRect(free.left(), free.top(), free.width(), height));
        free.setTop(free.top() + height);
    }
    for (const Entry& entry : entries_) {
        if (entry.alignment != Alignment::Left || !visible(entry)) continue;
        const int width = std::min(entry.size, free.width());
        entry.item->setGeometry(QRect(free.left(), free.top(), width, free.height()));
        free.setLeft(free.left() + width);
    }
    // Walking the entries backwards puts the last Right entry added at the right edge, with
    // earlier ones to its left.
    for (auto it = entries_.crbegin(); it != entries_.crend(); ++it) {
        if (it->alignment != Alignment::Right || !visible(*it)) continue;
        const int width = std::min(it->size, free.width());
        // right() is inclusive, hence the + 1. With a free right edge at 99 and a width of 50, the
        // item spans 50 to 99 and the free edge moves to 49.
        it->item->setGeometry(QRect(free.right() - width + 1, free.top(), width, free.height()));
        free.setRight(free.right() - width);
    }
    for (const Entry& entry : entries_)
        if (entry.alignment == Alignment::Client && visible(entry)) entry.item->setGeometry(free);
}

}  // namespace orlune::qt
