#pragma once

// One refresh at a time in a working directory, whichever process runs it: the
// lock is an exclusive flock on the working directory itself, so no file is
// left beside the database, and it goes with the process that held it, however
// that process ends.
class RefreshLock {
public:
    // Takes the lock if no other refresh holds it; does not wait. An error
    // when the working directory cannot be opened to lock it.
    RefreshLock();
    ~RefreshLock();
    RefreshLock(const RefreshLock&) = delete;
    RefreshLock& operator=(const RefreshLock&) = delete;

    // False while another refresh, of this or another process, holds the lock.
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
