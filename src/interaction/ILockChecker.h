#pragma once

// A level script that keeps count of opened locks: every lock that opens asks each live one
// in the scene to check its locks.
class ILockChecker {
public:
    virtual ~ILockChecker() = default;
    // Looks at the scene's locks again after one opened.
    virtual void CheckLocks() = 0;
};
