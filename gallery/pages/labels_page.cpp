// Labels, links and small controls: the label family, link labels and link
// buttons, a mirrored button, a tag switch panel and the new-window browser.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/controls/labels/ellipsis_label.h"
#include "toolkit/controls/labels/labels.h"
#include "toolkit/controls/labels/link_controls.h"
#include "toolkit/controls/labels/mirror_control.h"
#include "toolkit/controls/labels/small_controls.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

// Five group boxes are built by one method each and placed in a grid by the constructor. Most
// samples are deliberately given a fixed size, so that cutting, fitting and wrapping have
// something to work against. Where a group reacts to the user, its handlers capture pointers to
// sibling controls in the same box, such as a status label, and write the result there. No pointer
// is kept in the page itself; the boxes belong to the page and the controls to their boxes or
// panels.
QImage Arrow() {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Without a pen the triangle ends exactly at its three points; an outline would widen it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 140, 60));
    // The arrow points right: its tip is at (13, 8), halfway between the corners at y 3 and y 13,
    // which centres it in the 16-pixel height.
    p.drawPolygon(QPolygonF({QPointF(3, 3), QPointF(13, 8), QPointF(3, 13)}));
    return img;
}

class LabelsPage : public QWidget {
public:
    LabelsPage() {
        auto* grid = new QGridLayout(this);
        grid->addWidget(Labels(), 0, 0);
        grid->addWidget(Links(), 0, 1);
        grid->addWidget(Mirror(), 1, 0);
        grid->addWidget(Switch(), 1, 1);
        // The browser group spans both columns, and the empty row 3 below it takes the spare
        // height.
        grid->addWidget(Browser(), 2, 0, 1, 2);
        grid->setRowStretch(3, 1);
    }

private:
    QGroupBox* Labels() {
        auto* box = new QGroupBox(QStringLiteral("Labels"), this);
        auto* grid = new QGridLayout(box);
        auto* edit = new QLineEdit(QStringLiteral("Spring newsletter"), box);
        auto* counter = new ControlLabel(box);
        // The counter gets no text of its own here, just the edit it belongs to; the plain label
        // beside it supplies the word "characters".
        counter->SetControl(edit);
        auto* padded = new PaddedLabel(box);
        padded->setText(QStringLiteral("A padded label whose text is cut with an ellipsis"));
        // The sentence is much wider than 170 pixels, so there is something to cut.
        padded->setFixedSize(170, 22);
        padded->SetPadding(QMargins(2, 3, 2, 3));
        auto* fit = new AutoFitLabel(box);
        fit->setFixedSize(170, 34);
        fit->SetText(QStringLiteral("Fitted text"));
        // The text is short for a field of 170 x 34, so the upper limit of 20 matters: it bounds
        // how far fitting may enlarge the font.
        fit->SetMaxFontSize(20);
        auto* outline = new OutlineLabel(box);
        outline->setText(QStringLiteral("Outlined"));
        // font() and palette() give values, not references into the widget, so each is changed as
        // a local copy and then set back.
        QFont f = outline->font();
        f.setPointSize(18);
        f.setBold(true);
        outline->setFont(f);
        outline->setFixedSize(170, 34);
        QPalette pal = outline->palette();
        pal.setColor(QPalette::WindowText, QColor(40, 68, 202));
        outline->setPalette(pal);
        outline->SetBorderColor(QColor(250, 200, 60));
        outline->SetBorderThickness(2);
        auto* wrapped = new AutoHeightLabel(box);
        // The width is fixed first, because the number of wrapped lines, and so the height,
        // depends on it.
        wrapped->setFixedWidth(170);
        wrapped->SetText(QStringLiteral("This label grows to the height of its wrapped text."));
        grid->addWidget(edit, 0, 0);
        grid->addWidget(counter, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("characters"), box), 0, 2);
        grid->addWidget(padded, 1, 0, 1, 3);
        grid->addWidget(fit, 2, 0, 1, 3);
        grid->addWidget(outline, 3, 0, 1, 3);
        grid->addWidget(wrapped, 4, 0, 1, 3);
        auto* path = new EllipsisLabel(box);
        path->setFixedWidth(250);
        path->SetText(QStringLiteral("/home/user/campaigns/2027/spring/newsletter-profile.xml"));
        path->SetAutoEllipsis(EllipsisFormat::Middle);
        grid->addWidget(path, 5, 0, 1, 3);
        return box;
    }

    QGroupBox* Links() {
        auto* box = new QGroupBox(QStringLiteral("Links"), this);
        auto* column = new QVBoxLayout(box);
        // The status label is created first because the handlers below capture it, but it is added
        // to the column last.
        auto* status = new QLabel(QStringLiteral("Click a link"), box);
        auto* plain = new TransparentLinkLabel(QStringLiteral("A link label"), box);
        QObject::connect(plain, &TransparentLinkLabel::LinkClicked, status,
                         [status] { status->setText(QStringLiteral("The link label was clicked")); });
        auto* web = new UrlLinkLabel(box);
        web->setText(QStringLiteral("Opens https://example.org/"));
        web->SetUrl(QStringLiteral("https://example.org/"));
        auto* program = new UrlLinkLabel(box);
        program->setText(QStringLiteral("Points at /usr/bin/xterm (never opened)"));
        program->SetUrl(QStringLiteral("/usr/bin/xterm"));
        for (UrlLinkLabel* l : {web, program}) {
            // This opener just writes the address to the status line and returns true; it starts
            // no program.
            l->Opener = [status](const QUrl& url) {
                status->setText(QStringLiteral("Would open %1").arg(url.toString()));
                return true;
            };
            // The opener words the "Would open" case and this handler words the refusal. QUrl
            // finds the scheme https in the first address but none in /usr/bin/xterm. The label is
            // captured by value, so each handler keeps its own one from the loop.
            QObject::connect(l, &TransparentLinkLabel::LinkClicked, status, [status, l] {
                if (!UrlLinkLabel::IsOpenable(QUrl(l->Url())))
                    status->setText(QStringLiteral("Refused: %1").arg(l->Url()));
            });
        }
        auto* button = new LinkButton(box);
        button->SetText(QStringLiteral("Link button (hot)"));
        button->SetImage(Arrow());
        button->setFixedSize(220, 36);
        // This button is pinned to its hot look and has no click handler; the one below it reports
        // clicks.
        button->SetIsHot(true);
        auto* content = new LinkButton(box);
        content->SetText(QStringLiteral("Clicks only on its content"));
        content->SetClickOnlyInContent(true);
        // The button is larger than its text, which leaves an empty area around the content where
        // the difference can be tried.
        content->setFixedSize(220, 36);
        QObject::connect(content, &LinkButton::Clicked, status,
                         [status] { status->setText(QStringLiteral("The link button was clicked")); });
        column->addWidget(plain);
        column->addWidget(web);
        column->addWidget(program);
        column->addWidget(button);
        column->addWidget(content);
        column->addWidget(status);
        column->addStretch(1);
        return box;
    }

    QGroupBox* Mirror() {
        auto* box = new QGroupBox(QStringLiteral("Mirror control"), this);
        // The box has no layout that could ask for room, so a minimum height is set: the button
        // ends at 28 + 30 = 58, which leaves 52 of the 110 pixels below it.
        box->setMinimumHeight(110);
        auto* target = new QPushButton(QStringLiteral("Reflected button"), box);
        target->setGeometry(20, 28, 160, 30);
        auto* mirror = new MirrorControl(box);
        mirror->SetTarget(target);
        return box;
    }

    QGroupBox* Switch() {
        auto* box = new QGroupBox(QStringLiteral("Tag switch panel"), this);
        auto* column = new QVBoxLayout(box);
        auto* choice = new QComboBox(box);
        choice->addItems({QStringLiteral("Relay"), QStringLiteral("Direct")});
        auto* panel = new TagSwitchPanel(box);
        panel->setFixedHeight(50);
        auto* relay = new QLabel(QStringLiteral("Relay servers: smtp.example.org"), panel);
        auto* direct = new QLabel(QStringLiteral("Direct: mail exchangers by DNS"), panel);
        // The tags must match the combo's item texts exactly, because the text of the chosen item
        // is what gets passed to SetSelectedItem.
        TagSwitchPanel::SetTag(relay, QStringLiteral("Relay"));
        TagSwitchPanel::SetTag(direct, QStringLiteral("Direct"));
        // Both labels sit on the same spot, so they would overlap if the panel showed them
        // together.
        relay->move(4, 4);
        direct->move(4, 4);
        // The combo selected its first item when the items were added, before the connection below
        // exists, so the panel has to be given "Relay" by hand.
        panel->SetSelectedItem(QStringLiteral("Relay"));
        QObject::connect(choice, &QComboBox::currentTextChanged, panel,
                         [panel](const QString& t) { panel->SetSelectedItem(t); });
        column->addWidget(choice);
        column->addWidget(panel);
        return box;
    }

    QGroupBox* Browser() {
        auto* box = new QGroupBox(QStringLiteral("New-window browser"), this);
        auto* row = new QHBoxLayout(box);
        auto* browser = new NewWindowWebBrowser(box);
        browser->setFixedHeight(90);
        browser->setHtml(QStringLiteral(
            "<p><b>Preview</b> with a <a href=\"https://example.org/offer\">web link</a> and a "
            "<a href=\"#end\">local link</a>. Remote images are never loaded: "
            "<img src=\"https://example.org/pixel.png\" alt=\"\"></p><p><a name=\"end\">End.</a></p>"));
        auto* requests = new QLabel(QStringLiteral("New-window requests appear here"), box);
        requests->setWordWrap(true);
        requests->setFixedWidth(220);
        // The handler is added without a context object, so nothing removes it when the label
        // goes; label and browser share one parent and are destroyed with it. Setting Cancel after
        // noting the address asks for no window to be opened.
        browser->NewWindowRequested.Add([requests](QObject*, NewWindowEventArgs& e) {
            requests->setText(QStringLiteral("Requested: %1").arg(e.Uri.toString()));
            e.Cancel = true;
        });
        // The browser takes all spare width; the label stays at 220 pixels and wraps.
        row->addWidget(browser, 1);
        row->addWidget(requests);
        return box;
    }
};

}  // namespace

// The lambda captures nothing, so each call makes an independent page with its own controls.
GALLERY_PAGE("labels", "Labels, links and small controls", [] { return new LabelsPage; });

}  // namespace karvolin::gallery
