// A layout that places its widgets as the form framework aligns controls: top-aligned ones from the top
// edge down, then left-aligned ones from the left edge and right-aligned ones from the right edge, each
// taking its fixed size from the space left, and client-aligned ones filling what remains (several
// client-aligned widgets lie one on the other; the raised one is seen). Unaligned widgets keep their place.
#pragma once

#include <QLayout>
#include <QList>
#include <memory>

namespace orlune::qt {

enum class Alignment { None, Top, Left, Right, Client };

class AlignLayout final : public QLayout {
public:
    explicit AlignLayout(QWidget* parent = nullptr);
    ~AlignLayout() override;

    // size: the height of a top-aligned widget, the width of a left- or right-aligned one. Left- and
    // right-aligned widgets are added in their order from left to right.
    void AddAligned(QWidget* widget, Alignment alignment, int size = 0);
    void SetAlignment(QWidget* widget, Alignment alignment);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        Alignment alignment;
        int size;
    };
    QList<Entry> entries_;
};

}  // namespace orlune::qt
