#pragma once

#include <QString>
#include <QWidget>

class KelDb;

// The sample catalogue on the workspace's catalogue tab. Its host places it, sets DB,
// Language_Code, Ucode and Login, calls Load_Q_Com once and, at its log-out, Unload_Q_Com.
// RowUpdated asks the host to log out. Positions and sizes are in the host's twips.
//
// The editor itself is not there yet: set-up keeps what the host gives and succeeds once it has
// a connected database object and a user code.
class VobSample : public QWidget
{
    Q_OBJECT

public:
    explicit VobSample(QWidget* parent = nullptr);
    ~VobSample() override;

    bool Visible() const { return !isHidden(); }
    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void Move(float left, float top, float width, float height);

    void setDB(KelDb* ao_db) { mo_db = ao_db; }
    KelDb* DB() const { return mo_db; }
    bool Initialized() const { return mb_Initialized; }
    void setUcode(int al_Ucode) { ml_Ucode = al_Ucode; }
    int Ucode() const { return ml_Ucode; }
    void setLogin(const QString& as_Login) { ms_Login = as_Login; }
    QString Login() const { return ms_Login; }
    void setLanguage_Code(const QString& as_Language) { ms_Language = as_Language; }
    QString Language_Code() const { return ms_Language; }

    bool Load_Q_Com();
    bool Unload_Q_Com();

signals:
    void RowUpdated();

private:
    KelDb* mo_db = nullptr;
    bool mb_Initialized = false;
    int ml_Ucode = 0;
    QString ms_Login;
    QString ms_Language;
};
