// Data-bound lists: a grid, a tab control with a page per contact and a
// grouped list view, all over one sample address book. Adding or removing a
// contact changes all three; choosing a row or a page selects the same
// contact in the other.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "foundation/viewmodel/list_binding.h"
#include "gallery/gallery_page.h"
#include "toolkit/controls/lists/bindable_tab_control.h"
#include "toolkit/controls/lists/k_data_grid_view.h"
#include "toolkit/controls/lists/k_list_view.h"

namespace karvolin::gallery {

class SampleContact : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY Changed)
    Q_PROPERTY(QString Company READ Company WRITE SetCompany NOTIFY Changed)
    Q_PROPERTY(int Age READ Age WRITE SetAge NOTIFY Changed)
    Q_PROPERTY(QObject* Card READ Card CONSTANT)
public:
    SampleContact(QString name, QString company, int age, QObject* parent)
        : QObject(parent), name_(std::move(name)), company_(std::move(company)), age_(age) {}
    ~SampleContact() override { delete card_; }
    QString Name() const { return name_; }
    void SetName(const QString& v) { Set(name_, v); }
    QString Company() const { return company_; }
    void SetCompany(const QString& v) { Set(company_, v); }
    int Age() const { return age_; }
    void SetAge(int v) {
        if (v != age_) {
            age_ = v;
            emit Changed();
        }
    }
    // The page shown for the contact.
    QObject* Card() {
        if (!card_) {
            card_ = new QLabel(QStringLiteral("<b>%1</b><br>%2<br>%3 years").arg(name_, company_).arg(age_));
            card_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            card_->setMargin(10);
        }
        return card_;
    }

signals:
    void Changed();

private:
    void Set(QString& field, const QString& v) {
        if (v != field) {
            field = v;
            emit Changed();
        }
    }
    QString name_, company_;
    int age_;
    QLabel* card_ = nullptr;
};

namespace {

using namespace windows::forms;
using windows::ObjectListModel;

class DataListsPage : public QWidget {
public:
    DataListsPage() {
        contacts_.SetDisplayMember("Name");
        const struct {
            const char* name;
            const char* company;
            int age;
        } seed[] = {{"Ada Brandt", "Northwind", 36}, {"Bo Lindqvist", "Northwind", 29},
                    {"Cyra Mendes", "Tailspin", 52}, {"Dov Aaltonen", "Tailspin", 41},
                    {"Edda Kowal", "Fabrikam", 23}};
        for (const auto& s : seed)
            contacts_.Append(new SampleContact(s.name, s.company, s.age, &contacts_));

        auto* grid = new KDataGridView;
        grid->AddColumn({"Name", "Name", "Name", 130});
        grid->AddColumn({"Company", "Company", "Company", 110});
        grid->AddColumn({"Age", "Age", "Age", 50});
        grid->SetDataSource(&contacts_);

        auto* tabs = new BindableTabControl;
        tabs->ItemBinding.Text = "Name";
        tabs->ItemBinding.View = "Card";
        tabs->SetDataSource(&contacts_);

        auto* list = new KListView;
        list->setHeaderLabels({"Name", "Age"});
        list->SetTileView(true);
        FillList(list);
        connect(&contacts_, &QAbstractItemModel::rowsInserted, list, [this, list] { FillList(list); });
        connect(&contacts_, &QAbstractItemModel::rowsRemoved, list, [this, list] { FillList(list); });

        // The grid and the tab control show the same chosen contact.
        connect(grid, &KDataGridView::SelectedSingleObjectChanged, tabs, [grid, tabs] {
            if (QVariant one = grid->SelectedSingleObject(); one.isValid())
                tabs->SetSelectedItem(one);
        });
        connect(tabs, &BindableTabControl::SelectedItemChanged, grid, [grid, tabs] {
            if (QObject* item = tabs->SelectedItem().value<QObject*>(); item && grid->SelectedObject() != tabs->SelectedItem())
                grid->SelectObjects({item});
        });

        auto* add = new QPushButton(QStringLiteral("Add contact"));
        auto* remove = new QPushButton(QStringLiteral("Remove selected"));
        connect(add, &QPushButton::clicked, this, [this] {
            const int n = contacts_.Count() + 1;
            contacts_.Append(new SampleContact(QStringLiteral("New contact %1").arg(n), QStringLiteral("Fabrikam"),
                                               20 + n, &contacts_));
        });
        connect(remove, &QPushButton::clicked, this, [this, grid] {
            const QVariantList chosen = grid->SelectedObjectsView();
            for (const QVariant& v : chosen)
                contacts_.Remove(v.value<QObject*>());
        });

        auto* buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch();

        auto* right = new QSplitter(Qt::Vertical);
        right->addWidget(tabs);
        right->addWidget(list);
        auto* split = new QSplitter(Qt::Horizontal);
        split->addWidget(grid);
        split->addWidget(right);
        split->setSizes({320, 300});

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral(
            "A data grid, a tab control with a page per contact and a grouped tile list, over one list.")));
        layout->addWidget(split, 1);
        layout->addLayout(buttons);

        grid->SelectObjects({contacts_.At(1)});
    }

private:
    void FillList(KListView* list) {
        list->clear();
        for (QObject* item : contacts_.Items()) {
            auto* c = static_cast<SampleContact*>(item);
            list->AddItem({c->Name(), QStringLiteral("%1 years").arg(c->Age())}, QVariant::fromValue(item),
                          list->GetOrAddGroup(c->Company()));
        }
    }

    ObjectListModel contacts_{&SampleContact::staticMetaObject};
};

}  // namespace

GALLERY_PAGE("data_lists", "Data-bound lists and grid", [] { return new DataListsPage; });

}  // namespace karvolin::gallery

#include "data_lists_page.moc"
