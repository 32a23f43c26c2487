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
#include <memory>

#include "foundation/texts.h"
#include "platform/gui/form_fonts.h"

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
        // folders above it in the background, and rows come in above it as each is read: it is
        // brought into view again then, while it is still the one selected.
        for (QModelIndex op = i.parent(); op.isValid(); op = op.parent())
            trvMapper->expand(op);
        trvMapper->setCurrentIndex(i);
        trvMapper->scrollTo(i, QAbstractItemView::PositionAtCenter);
        // Once the folder's own level is read, the user's browsing is left alone.
        const QPersistentModelIndex vist(i);
        const QString niveau = QDir::cleanPath(QFileInfo(findes).path());
        auto forbindelse = std::make_shared<QMetaObject::Connection>();
        *forbindelse = connect(m_model, &QFileSystemModel::directoryLoaded, this,
                               [this, vist, niveau, forbindelse](const QString& laest) {
                                   if (vist.isValid() && trvMapper->currentIndex() == vist)
                                       trvMapper->scrollTo(vist, QAbstractItemView::PositionAtCenter);
                                   if (QDir::cleanPath(laest) == niveau) disconnect(*forbindelse);
                               });
    }
    txtMappe->setText(QDir::toNativeSeparators(ren));
}

QString TfrmVaelgMappe::Mappe() const {
    const QString tekst = txtMappe->text().trimmed();
    if (tekst.isEmpty()) return QString();
    return QDir::cleanPath(QDir::fromNativeSeparators(tekst));
}

QString VaelgMappe(QWidget* parent, const QString& tekst, const QString& start) {
    TfrmVaelgMappe dialog(parent, tekst, start);
    return dialog.exec() == QDialog::Accepted ? dialog.Mappe() : QString();
}

} // namespace kvist
