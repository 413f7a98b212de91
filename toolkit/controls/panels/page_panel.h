// A panel that shows one of several pages. Qt cannot refuse a child, so a
// widget that is not a page and lands in the panel is reported to the error
// sink and taken out again (its caller owns it once more). UI thread; a
// page change asked for from another thread runs on the UI thread.
#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace karvolin::windows::forms {

class PagePanel;

// One page: always fills its panel.
class PagePanelPage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
public:
    explicit PagePanelPage(QWidget* parent = nullptr);

    PagePanel* Panel() const;
    // Makes the page its panel's selected page (nothing without a panel).
    void Activate();
    bool IsActive() const;
    // True activates the page; false does nothing (deactivating a page has
    // no meaning: some other page would have to be chosen).
    void SetIsActive(bool active);

    QVariant Tag() const { return tag_; }
    void SetTag(const QVariant& tag) { tag_ = tag; }

protected:
    bool event(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class PagePanel;
    void FillParent();
    void RefuseParent();
    QVariant tag_;
};

class PagePanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int SelectedIndex READ SelectedIndex WRITE SetSelectedIndex NOTIFY SelectedIndexChanged)
    Q_PROPERTY(QVariant SelectedObject READ SelectedObject WRITE SetSelectedObject NOTIFY SelectedObjectChanged)
public:
    explicit PagePanel(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {200, 100}; }

    // Adds a page (made a child, hidden, filling the panel). A widget that
    // is not a page is refused: reported to the error sink, nothing changes.
    bool AddPage(QWidget* page);
    // Takes a page out of the panel (its parent becomes none).
    void RemovePage(PagePanelPage* page);
    const QList<PagePanelPage*>& Pages() const { return pages_; }

    PagePanelPage* SelectedPage() const { return selected_; }
    void SetSelectedPage(PagePanelPage* page);
    int SelectedIndex() const;
    // -1 selects none; an index outside the pages is reported and ignored.
    void SetSelectedIndex(int index);
    QVariant SelectedObject() const;
    void SetSelectedObject(const QVariant& value);

    // Hides every page except the selected one and shows that.
    void ShowSelectedPage();

signals:
    void SelectedIndexChanged();
    void SelectedObjectChanged();

protected:
    virtual void OnSelectedPageChanged();
    void childEvent(QChildEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class PagePanelPage;
    void Register(PagePanelPage* page);
    void Unregister(QObject* page);
    void CheckChild(QPointer<QWidget> child);

    QList<PagePanelPage*> pages_;
    PagePanelPage* selected_ = nullptr;
    // The page for which the change events were last raised.
    QPointer<PagePanelPage> raisedFor_;
    bool created_ = false;
};

}  // namespace karvolin::windows::forms
