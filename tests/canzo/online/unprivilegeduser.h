#ifndef CV_TEST_UNPRIVILEGEDUSER_H
#define CV_TEST_UNPRIVILEGEDUSER_H

// The web engine's sandbox cannot run for root, and the program then shows
// no web page. Tests of the pages themselves, run as root, run the program
// as the unprivileged user "nobody", for whom the sandbox can run where the
// system allows unprivileged user namespaces. The user gets the folders the
// run writes in and a copy of the X server's authority.

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QString>

namespace CvTest {

class UnprivilegedUser
{
public:
    UnprivilegedUser()
    {
        if (const passwd* p = getpwnam("nobody")) {
            _uid = p->pw_uid;
            _gid = p->pw_gid;
            _valid = _uid != 0;
        }
    }

    // Whether this process runs as root, so that page tests need the user.
    static bool needed() { return geteuid() == 0; }
    bool valid() const { return _valid; }
    uid_t uid() const { return _uid; }

    // Gives the folder and everything in it to the user.
    bool own(const QString& folder) const
    {
        bool ok = lchown(QFile::encodeName(folder).constData(), _uid, _gid) == 0;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            ok = lchown(QFile::encodeName(it.next()).constData(), _uid, _gid) == 0 && ok;
        }
        return ok;
    }

    // A copy of the X server's authority file in the folder, the user's;
    // its path, empty when there is none to copy.
    QString copyXAuthority(const QString& folder) const
    {
        const QString from = qEnvironmentVariable("XAUTHORITY");
        const QString to = folder + "/Xauthority";
        if (from.isEmpty() || !QFile::exists(from) || (QFile::exists(to) && !QFile::remove(to))
            || !QFile::copy(from, to)) {
            return QString();
        }
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        return own(to) ? to : QString();
    }

    // In a child process: becomes the user for good; false when that failed.
    bool become() const
    {
        return _valid && setgroups(0, nullptr) == 0 && setgid(_gid) == 0 && setuid(_uid) == 0 && geteuid() == _uid
               && getuid() == _uid;
    }

    // Whether the user may create the user namespaces the sandbox needs.
    bool sandboxCanRun() const;
    // Whether the user reaches the file (a clone in a folder of root's own
    // is out of reach), and may run it when it is a program.
    bool reaches(const QString& file, bool program) const;

private:
    uid_t _uid = 0;
    gid_t _gid = 0;
    bool _valid = false;
};

// A process started as the user; one that cannot become the user ends at once.
class UnprivilegedProcess : public QProcess
{
public:
    explicit UnprivilegedProcess(const UnprivilegedUser& user) : _user(user) {}

protected:
    void setupChildProcess() override
    {
        if (!_user.become()) {
            _exit(126);
        }
    }

private:
    UnprivilegedUser _user;
};

inline bool UnprivilegedUser::sandboxCanRun() const
{
    UnprivilegedProcess p(*this);
    p.start("unshare", { "--user", "--map-root-user", "--pid", "--net", "--fork", "true" });
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline bool UnprivilegedUser::reaches(const QString& file, bool program) const
{
    UnprivilegedProcess p(*this);
    p.start("test", { program ? "-x" : "-r", file });
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace CvTest

#endif
