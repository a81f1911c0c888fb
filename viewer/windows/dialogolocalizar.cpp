/*
 * Builds the non-modal find dialog in code: a labelled text field, an up or down choice that
 * starts at down, a find-next button and a Cancelar button that closes. The find-next click is
 * forwarded as localizar. The getters and setters read and write the widgets directly, so the
 * owner reads the text and direction when the signal arrives.
 */
#include "windows/dialogolocalizar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ct {

DialogoLocalizar::DialogoLocalizar(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Localizar"));
    setModal(false);

    texto = new QLineEdit(this);
    auto* rotulo = new QLabel(QStringLiteral("&Localizar:"), this);
    rotulo->setBuddy(texto);

    auto* direcao = new QGroupBox(QStringLiteral("Direção"), this);
    acima = new QRadioButton(QStringLiteral("A&cima"), direcao);
    abaixo = new QRadioButton(QStringLiteral("A&baixo"), direcao);
    // Checked at start, so ParaBaixo returns true until the user picks up.
    abaixo->setChecked(true);
    auto* linhaDirecao = new QHBoxLayout(direcao);
    linhaDirecao->addWidget(acima);
    linhaDirecao->addWidget(abaixo);

    localizarProxima = new QPushButton(QStringLiteral("Localizar &próxima"), this);
    // As the default button it is pressed by Enter in the text field, which emits localizar.
    localizarProxima->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);

    auto* linhaTexto = new QHBoxLayout;
    linhaTexto->addWidget(rotulo);
    linhaTexto->addWidget(texto, 1);
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(linhaTexto);
    esquerda->addWidget(direcao);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(localizarProxima);
    botoes->addWidget(cancelar);
    botoes->addStretch();
    auto* tudo = new QHBoxLayout(this);
    tudo->addLayout(esquerda, 1);
    tudo->addLayout(botoes);

    connect(localizarProxima, &QPushButton::clicked, this, &DialogoLocalizar::localizar);
    // QDialog::close only hides the dialog, so the text and direction are still there when it is
    // shown again.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::close);
}

QString DialogoLocalizar::Texto() const
{
    return texto->text();
}

void DialogoLocalizar::DefineTexto(const QString& t)
{
    texto->setText(t);
}

bool DialogoLocalizar::ParaBaixo() const
{
    return abaixo->isChecked();
}

// Radio buttons with one parent are auto-exclusive, so checking one unchecks the other.
void DialogoLocalizar::DefineParaBaixo(bool baixo)
{
    (baixo ? abaixo : acima)->setChecked(true);
}

}  // namespace ct
