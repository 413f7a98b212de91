// The overlay loading circle: it sits centred over a panel and spins while
// the panel's content is hidden ("still loading").
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/controls/utilities/overlay_loading_circle.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

// One check box shows or hides a label inside the panel, and the circle is given both widgets, the
// panel as overlay target and the label as visibility source, so no code here starts or stops it.
class OverlayCirclePage : public QWidget {
public:
    OverlayCirclePage() {
        auto* layout = new QVBoxLayout(this);
        auto* loaded = new QCheckBox(QStringLiteral("Content loaded"), this);
        layout->addWidget(loaded);

        auto* panel = new QLabel(this);
        panel->setMinimumSize(320, 180);
        panel->setFrameShape(QFrame::Box);
        layout->addWidget(panel);
        auto* content = new QLabel(QStringLiteral("The content has arrived."), panel);
        content->setGeometry(20, 20, 260, 24);
        // Matches the unchecked box: toggled fires on a change, not for the starting state.
        content->hide();

        // Created after the panel under the same parent, the circle is stacked above it.
        auto* circle = new OverlayLoadingCircle(this);
        circle->SetCircleAppearance(12, 3, 10, 20);
        circle->resize(48, 48);
        circle->SetOverlayTarget(panel);
        circle->SetVisibilitySource(content);
        QObject::connect(loaded, &QCheckBox::toggled, content, &QWidget::setVisible);
        layout->addStretch();
    }
};

}  // namespace

GALLERY_PAGE("overlay_circle", "Overlay loading circle", [] { return new OverlayCirclePage; });

}  // namespace karvolin::gallery
