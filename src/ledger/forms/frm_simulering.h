#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QTreeWidget;

namespace kvist {

struct TSimulering;

// "Simuleret bogføring": the records a posting of the open journal would write, and per account
// the balance, the journal's debit and credit, the movement and the new balance. Esc closes it.
class TfrmSimulering : public QDialog {
    Q_OBJECT
public:
    // kontoNavn names an account of the records.
    TfrmSimulering(const TSimulering& simulering, const std::function<QString(qint64)>& kontoNavn,
                   QWidget* parent = nullptr);

    QTreeWidget* lwPoster = nullptr;
    QTreeWidget* lwSimulering = nullptr;
    QLabel* stbPoster[4] = {};
};

} // namespace kvist
