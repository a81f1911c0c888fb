// The find dialog: a text, a direction and a find-next command. Not modal;
// it stays open between searches until the user closes it or a search
// finds nothing.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ct {

class DialogoLocalizar : public QDialog {
    Q_OBJECT
public:
    explicit DialogoLocalizar(QWidget* dono);

    QString Texto() const;
    void DefineTexto(const QString& texto);
    bool ParaBaixo() const;
    void DefineParaBaixo(bool baixo);

    QLineEdit* texto;
    QRadioButton* acima;
    QRadioButton* abaixo;
    QPushButton* localizarProxima;

signals:
    // The find-next command: its button or Enter.
    void localizar();
};

}  // namespace ct
