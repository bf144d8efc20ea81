c     A small ledger: a day's transfers between four accounts, applied
c     in order.  Transfers that cannot be made are counted and skipped.
c     The loop bodies live in shared files: one opens a loop that this
c     file closes, the other closes the loop that this file opens.
      program ledger
      include "ledger.inc"
      integer ia, k, total
      data bal /500, 120, 0, 75/
      data from /1, 2, 3, 5, 4, 1, 2, 3, 0/
      data to   /2, 3, 4, 1, 1, 3, 1, 2, 1/
      data amt  /200, 300, 50, 10, 75, 250, 20, 10, 1/
      nbad = 0
      nmoved = 0
      total = 0
      include 'eachacct.inc'
         write (*, '(a, i2, a, i6)') ' account', ia, ' opens with', bal(ia)
         total = total + bal(ia)
      end do
      k = 0
      do while (k .lt. ntrans)
         k = k + 1
         include 'txbody.inc'
      include 'eachacct.inc'
         write (*, '(a, i2, a, i6)') ' account', ia, ' closes with', bal(ia)
         total = total - bal(ia)
      end do
      write (*, '(a, i3, a, i6)') ' skipped:', nbad, '   moved:', nmoved
      if (total .ne. 0) write (*, '(a)') ' the books do not balance!'
      end
