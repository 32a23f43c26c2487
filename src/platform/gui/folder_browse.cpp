#include "platform/gui/folder_browse.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QTimer>

#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

TfrmVaelgMappe::TfrmVaelgMappe(QWidget* parent, const QString& tekst, const QString& start)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmVaelgMappe"));
    setWindowTitle(QStringLiteral("Vælg mappe"));
    SetFormFonts(this);

    // The program's texts break lines with a carriage return.
    lblTekst = new QLabel(QString(tekst).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n'),
                          this);
    lblTekst->setObjectName(QStringLiteral("lblTekst"));
    lblTekst->setWordWrap(true);
    lblTekst->setTextFormat(Qt::PlainText);

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    trvMapper = new QTreeView(this);
    trvMapper->setObjectName(QStringLiteral("trvMapper"));
    trvMapper->setModel(m_model);
    for (int c = 1; c < m_model->columnCount(); ++c)
        trvMapper->hideColumn(c);
    trvMapper->header()->hide();

    txtMappe = new QLineEdit(this);
    txtMappe->setObjectName(QStringLiteral("txtMappe"));

    auto* knapper = new QDialogButtonBox(this);
    btnOK = knapper->addButton(txt::OK(), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAnnuller = knapper->addButton(txt::Annuller(), QDialogButtonBox::RejectRole);
    btnAnnuller->setObjectName(QStringLiteral("btnAnnuller"));
    // Return chooses the folder shown, from the tree and from the edit alike.
    btnOK->setDefault(true);
    btnAnnuller->setAutoDefault(false);
    connect(knapper, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knapper, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(trvMapper->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid()) txtMappe->setText(QDir::toNativeSeparators(m_model->filePath(i)));
            });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTekst);
    layout->addWidget(trvMapper, 1);
    layout->addWidget(txtMappe);
    layout->addWidget(knapper);
    resize(420, 440);

    visMappe(start);
    txtMappe->setFocus();
}

void TfrmVaelgMappe::visMappe(const QString& mappe) {
    const QString ren = QDir::cleanPath(QDir::fromNativeSeparators(mappe));
    // A proposed folder that does not exist yet is made when chosen: the tree shows the nearest
    // folder above it that does, and the edit keeps the proposal.
    QString findes = ren;
    while (!findes.isEmpty() && !QFileInfo(findes).isDir() && findes != QDir::rootPath()) {
        const QString op = QFileInfo(findes).path();
        if (op == findes) break;
        findes = op;
    }
    const QModelIndex i = m_model->index(findes);
    if (i.isValid()) {
        // The tree opens down to the folder, which stands selected in view. The model reads the
        // folders above it in the background and sorts each level after reading it, so rows come
        // in and move above it for a while: it is brought into view again each time, until the
        // user takes the tree in hand or chooses another folder.
        for (QModelIndex op = i.parent(); op.isValid(); op = op.parent())
            trvMapper->expand(op);
        trvMapper->setCurrentIndex(i);
        m_vist = QPersistentModelIndex(i);
        const auto hold = [this] {
            if (m_vist.isValid() && trvMapper->currentIndex() == m_vist)
                trvMapper->scrollTo(m_vist, QAbstractItemView::PositionAtCenter);
        };
        hold();
        connect(m_model, &QFileSystemModel::directoryLoaded, this, hold);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, hold);
        connect(m_model, &QAbstractItemModel::layoutChanged, this, hold);
        QTimer::singleShot(0, this, hold); // once shown at its size
        for (QObject* o : {static_cast<QObject*>(trvMapper), static_cast<QObject*>(trvMapper->viewport()),
                           static_cast<QObject*>(trvMapper->verticalScrollBar())})
            o->installEventFilter(this);
    }
    txtMappe->setText(QDir::toNativeSeparators(ren));
}

QString TfrmVaelgMappe::Mappe() const {
    const QString tekst = txtMappe->text().trimmed();
    if (tekst.isEmpty()) return QString();
    return QDir::cleanPath(QDir::fromNativeSeparators(tekst));
}

void TfrmVaelgMappe::accept() {
    const QString mappe = Mappe();
    if (!mappe.isEmpty() && QDir::isRelativePath(mappe)) {
        VisBesked(QStringLiteral("Mappen \"%1\" er ikke angivet med hele stien. Skriv hele stien til "
                                 "mappen, f.eks. \"%2\", eller vælg den i listen.")
                      .arg(txtMappe->text().trimmed(),
                           QDir::toNativeSeparators(QDir::home().absoluteFilePath(mappe))),
                  windowTitle(), MB_OK | MB_ICONWARNING);
        txtMappe->setFocus();
        return;
    }
    QDialog::accept();
}

bool TfrmVaelgMappe::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_vist = QPersistentModelIndex();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

QString VaelgMappe(QWidget* parent, const QString& tekst, const QString& start) {
    TfrmVaelgMappe dialog(parent, tekst, start);
    return dialog.exec() == QDialog::Accepted ? dialog.Mappe() : QString();
}

} // namespace kvist
