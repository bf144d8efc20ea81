c     Quarterly report of four branches: prints the figures, the totals
c     and a few remarks.  Its statements are long and their quoted texts
c     fall across column 72, where a FORTRAN 77 line ends.
      program report
      integer nb, nm
      parameter (nb = 4, nm = 3)
      character*10 names(nb)
      integer sales(nm, nb), tot(nb), mtot(nm), i, m, grand, best
      data names /'North', 'South', 'East', 'West'/
      data sales /120, 135, 150,  98, 102, 97,  143, 139, 160,  75, 80, 91/
      write (*, '(a)') ' Quarterly figures of the four branches, all amounts in thousands!'
      write (*, '(a)') ' ============================================================================='
      write (*, '(a, 3a8, a8)') ' branch    ', '   jan', '   feb', '   mar', ' total'
      grand = 0
      best = 1
      do i = 1, nb
         tot(i) = 0
         do m = 1, nm
            tot(i) = tot(i) + sales(m, i)
         end do
         grand = grand + tot(i)
         if (tot(i) .gt. tot(best)) best = i
         write (*, '(1x, a10, 4i8)') names(i), (sales(m, i), m = 1, nm), tot(i)
      end do
      do m = 1, nm
         mtot(m) = 0
         do i = 1, nb
            mtot(m) = mtot(m) + sales(m, i)
         end do
      end do
      write (*, '(1x, a10, 4i8)') 'all', (mtot(m), m = 1, nm), grand
c     the quoted texts below end, start or go on across column 72
      write (*, '(3a)') ' The branch with the highest total this time: ', names(best), '; it''s well ahead.'
      write (*, '(a, i6, 2a)') ' The 4 branches together sold', grand, ' thousand;', ' the target was 1400.'
      write (*, '(a, i6, 2a)') ' The 4 branches together sold:', grand, ' thousand;', ' the target was 1400.'
      write (*, '(a, i6, 2a)') ' The 4 branches sold', grand, ' thousand', '; the target was 1400 thousand.'
      write (*, '(a)') ' Remarks: East had its best March, and the West''s was quiet; no ''!'' here.'
      write (*, '(a)') ' Remarks: East had its best March, and the Wests'' was quiet; no ''!'' here.'
      write (*, '(a, i4, a, i4, a)') ' Average per branch:', grand / nb, ' thousand; per month:', grand / nm,
     &'  thousand, rounded down; both figures leave out the returns, which are booked in the next quarter'
            write (*, '(a)') ' Indented statements are moved to column 7, and their breaks move with them ! really'
      write (*, '(2a)') ' --', '-------------------------------------------------------------------------------'
      write (*, '(a)') ' Prepared by the office of the branch accounts: figures are provisional until they have been fully audited.'
      end
