// View containers: a split view over a small notes view model. Its command
// container shows a command bar for the notes' commands; the upper pane
// shows the list of notes (a list view with its own command bar), the lower
// pane the selected note in a property grid, since a note has no view.
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/framework/observable_object.h"
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/list_binding.h"
#include "foundation/viewmodel/view_model_base.h"
#include "gallery/gallery_page.h"
#include "toolkit/controls/views/view_layouts.h"

namespace karvolin::gallery {
namespace {

using namespace windows;
using namespace windows::forms;

class Note : public framework::ObservableObject {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY AnyPropertyChanged)
public:
    // Sets the fields directly rather than through the setters, so no change is announced while
    // the note is being built.
    Note(const QString& title, const QString& text, QObject* parent) : ObservableObject(parent) {
        title_ = title;
        text_ = text;
    }
    QString Title() const { return title_; }
    void SetTitle(const QString& v) { SetProperty("Title", title_, v); }
    QString Text() const { return text_; }
    void SetText(const QString& v) { SetProperty("Text", text_, v); }

private:
    QString title_, text_;
};

// The list of notes with its selection and a command on the selected one.
class NoteListViewModel : public CommandViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QObject* Items READ Items CONSTANT)
    Q_PROPERTY(QObject* SelectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY AnyPropertyChanged)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandRemoveNote READ CommandRemoveNote CONSTANT)
public:
    // The list model is told the class of its items and shows their Title. The three sample notes
    // are children of this view model, so they live at least until it is destroyed unless
    // something deletes them earlier.
    explicit NoteListViewModel(QObject* parent) : CommandViewModelBase(parent) {
        items_ = new ObjectListModel(&Note::staticMetaObject, this);
        items_->SetDisplayMember(QStringLiteral("Title"));
        items_->Append(new Note(QStringLiteral("Spring newsletter"), QStringLiteral("Flowers and offers"), this));
        items_->Append(new Note(QStringLiteral("Summer sale"), QStringLiteral("Everything half price"), this));
        items_->Append(new Note(QStringLiteral("Autumn recap"), QStringLiteral("What the year brought"), this));
    }
    ObjectListModel* Items() const { return items_; }
    QObject* SelectedItem() const { return selected_; }
    void SetSelectedItem(QObject* item) { SetProperty("SelectedItem", selected_, item); }
    // Creates the command on first use and returns the same object from then on, as the CONSTANT
    // property promises. Its condition needs a selection, so the action does not run with a null
    // note through an available command.
    ViewModelCommand* CommandRemoveNote() {
        if (remove_ == nullptr)
            remove_ = CreateCommand(
                QStringLiteral("Remove note"), [this] { items_->Remove(selected_); }, [this] { return selected_ != nullptr; });
        return remove_;
    }

private:
    ObjectListModel* items_;
    QObject* selected_ = nullptr;
    ViewModelCommand* remove_ = nullptr;
};

// The split view's model: the list part, the selected note and two commands.
class NotesViewModel : public CommandViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QObject* Notes READ Notes CONSTANT)
    Q_PROPERTY(QObject* Selected READ Selected NOTIFY AnyPropertyChanged)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandAddNote READ CommandAddNote CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandClearNotes READ CommandClearNotes CONSTANT)
public:
    explicit NotesViewModel(QObject* parent) : CommandViewModelBase(parent), notes_(new NoteListViewModel(this)) {
        // Selected has no storage of its own; it reads the list part's SelectedItem. A change
        // there is therefore announced again here under the name Selected. Without this the lower
        // pane, which is bound to Selected, would not learn that another note was chosen.
        connect(notes_, &framework::ObservableObject::PropertyChanged, this, [this](const QString& name) {
            if (name == QLatin1String("SelectedItem"))
                OnPropertyChanged(QStringLiteral("Selected"));
        });
    }
    NoteListViewModel* Notes() const { return notes_; }
    QObject* Selected() const { return notes_->SelectedItem(); }
    ViewModelCommand* CommandAddNote() {
        if (add_ == nullptr)
            add_ = CreateCommand(QStringLiteral("Add note"), [this] {
                // The number comes from the current count: with the three sample notes in the list
                // the new one is "New note 4". It is appended before it is selected, so the
                // selection refers to an item already in the list.
                auto* note = new Note(QStringLiteral("New note %1").arg(notes_->Items()->Count() + 1), QString(), this);
                notes_->Items()->Append(note);
                notes_->SetSelectedItem(note);
            });
        return add_;
    }
    // The condition reads the live count, so the command is available only while the list holds a
    // note.
    ViewModelCommand* CommandClearNotes() {
        if (clear_ == nullptr)
            clear_ = CreateCommand(
                QStringLiteral("Clear"), [this] { notes_->Items()->Clear(); },
                [this] { return notes_->Items()->Count() > 0; });
        return clear_;
    }

private:
    NoteListViewModel* notes_;
    ViewModelCommand* add_ = nullptr;
    ViewModelCommand* clear_ = nullptr;
};

QWidget* CreatePage() {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    auto* caption = new QLabel(QStringLiteral(
        "A split view: its command bar runs the view model's commands; the upper pane shows the notes "
        "list with its own command bar, the lower pane the selected note in a property grid."));
    caption->setWordWrap(true);
    layout->addWidget(caption);

    auto* vm = new NotesViewModel(page);
    // The list part's own view; the upper pane finds it as the part's view.
    auto* list = new ItemsListView();
    list->SetViewModel(vm->Notes());

    auto* split = new SplitViewControl();
    // Set on the second pane alone: its view model changes with each selection, while the first
    // pane shows the same list part for the life of the page.
    split->SecondPane()->DisposeOldView = true;
    // Both bindings go through the split view's binding source, so they can be set up before it
    // has a view model; SetViewModel below then supplies the values. Never keeps the panes from
    // writing back, and neither Notes nor Selected has a setter to write to.
    DataBindings::Add(split->FirstPane(), QStringLiteral("ViewModel"), split->ViewModelBindingSource(),
                      QStringLiteral("Notes"), true, DataSourceUpdateMode::Never);
    DataBindings::Add(split->SecondPane(), QStringLiteral("ViewModel"), split->ViewModelBindingSource(),
                      QStringLiteral("Selected"), true, DataSourceUpdateMode::Never);
    split->SetViewModel(vm);
    // Counted from zero, this is "Summer sale". Selecting it after the bindings exist sends the
    // change along the normal path: SelectedItem in the list part, Selected in the split view's
    // model, then the lower pane.
    vm->Notes()->SetSelectedItem(vm->Notes()->Items()->At(1));
    layout->addWidget(split, 1);
    return page;
}

}  // namespace

GALLERY_PAGE("view-containers", "View containers", CreatePage);

}  // namespace karvolin::gallery

#include "view_containers_page.moc"
